// Runs a libFuzzer-style target where libFuzzer is not available (GCC):
// every file of the corpus folders, then mutations of them (byte changes,
// cuts, insertions of SQL words, splices of two entries) from a fixed seed,
// for a bounded number of runs or seconds. Takes the libFuzzer options it
// needs: -runs=N, -max_total_time=S, -seed=N; other arguments are folders
// or files of inputs.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace
{

using Input = std::string;

void runOne(const Input &input)
{
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(input.data()), input.size());
}

void readInputs(const std::filesystem::path &path, std::vector<Input> &out)
{
    if (std::filesystem::is_directory(path)) {
        std::vector<std::filesystem::path> files;
        for (const auto &entry : std::filesystem::directory_iterator(path))
            if (entry.is_regular_file())
                files.push_back(entry.path());
        std::sort(files.begin(), files.end()); // the same order on every machine
        for (const auto &file : files)
            readInputs(file, out);
        return;
    }
    std::ifstream in(path, std::ios::binary);
    out.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Words and symbols that steer mutations toward the rewriter's branches.
const char *const kDictionary[] = {
    "(",       ")",           ",",      "'",     "\"",      ":",        ";",        " ",      "||",
    ".",       "SELECT",      "FROM",   "WHERE", "ROWNUM",  "GROUP BY", "ORDER BY", "HAVING", "DISTINCT",
    "UNION",   "MINUS",       "CASE",   "WHEN",  "THEN",    "END",      "NVL(",     "ROUND(", "DECODE(",
    "CAST(",   " AS ",        "INSERT", "INTO",  "VALUES",  "UPDATE",   "SET",      "DELETE", "BEGIN",
    "COMMIT;", "FETCH FIRST", "OVER (", "(+)",   "NEXTVAL", "DUAL",     "SYSDATE",  "NULL",   "-",
    "/",       "*",           "<=",     "=",     "WITH",
};

Input mutate(const std::vector<Input> &corpus, std::mt19937_64 &random)
{
    auto pick = [&](size_t n) { return n == 0 ? size_t(0) : size_t(random() % n); };
    Input input = corpus[pick(corpus.size())];
    const int steps = 1 + int(pick(4));
    for (int step = 0; step < steps; ++step) {
        const size_t at = pick(input.size() + 1);
        switch (pick(7)) {
        case 0: // flip a bit
            if (!input.empty())
                input[pick(input.size())] ^= char(1u << pick(8));
            break;
        case 1: // a random byte
            input.insert(input.begin() + std::ptrdiff_t(at), char(pick(256)));
            break;
        case 2: // cut the end off
            input.resize(at);
            break;
        case 3: // remove a piece
            input.erase(at, pick(16) + 1);
            break;
        case 4: // a word of the dialect
            input.insert(at, kDictionary[pick(std::size(kDictionary))]);
            break;
        case 5: { // the start of this entry and the end of another
            const Input &other = corpus[pick(corpus.size())];
            input = input.substr(0, at) + other.substr(pick(other.size() + 1));
            break;
        }
        default: { // a piece repeated, for depth and length
            const size_t length = pick(std::min<size_t>(input.size() - std::min(at, input.size()), 24) + 1);
            const Input piece = input.substr(at, length);
            for (size_t k = pick(64); k > 0; --k)
                input.insert(at, piece);
            break;
        }
        }
    }
    return input;
}

} // namespace

int main(int argc, char **argv)
{
    long long runs = std::numeric_limits<long long>::max();
    double seconds = 30;
    unsigned long long seed = 1;
    std::vector<Input> corpus;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("-runs=", 0) == 0)
            runs = std::stoll(arg.substr(6));
        else if (arg.rfind("-max_total_time=", 0) == 0)
            seconds = std::stod(arg.substr(16));
        else if (arg.rfind("-seed=", 0) == 0)
            seed = std::stoull(arg.substr(6));
        else if (arg.rfind('-', 0) == 0)
            std::fprintf(stderr, "fuzz driver: ignoring %s\n", arg.c_str());
        else
            readInputs(arg, corpus);
    }
    if (corpus.empty())
        corpus.emplace_back();
    const auto start = std::chrono::steady_clock::now();
    for (const Input &input : corpus)
        runOne(input);
    std::mt19937_64 random(seed);
    long long done = 0;
    while (done < runs &&
           std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < seconds) {
        runOne(mutate(corpus, random));
        ++done;
    }
    std::printf("fuzz driver: %zu corpus entries and %lld mutations run in %.1f s, seed %llu\n",
                corpus.size(), done,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), seed);
    return 0;
}
