#pragma once

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <random>
#include <vector>

namespace zanto::engine::demo
{

// Draws for the demo plant. The engine (std::mt19937) gives the same numbers
// everywhere; the library's distributions do not, so the draws are made
// here from its raw 32-bit output.
class Random
{
public:
    // One stream per purpose: the plant's seed with labels that name the
    // stream (a day, a company), so that one day's data does not depend on
    // how many days were drawn before it.
    Random(std::uint32_t seed, std::initializer_list<std::uint32_t> labels)
    {
        std::vector<std::uint32_t> material{seed};
        material.insert(material.end(), labels.begin(), labels.end());
        std::seed_seq sequence(material.begin(), material.end());
        m_engine.seed(sequence);
    }

    std::uint32_t raw() { return std::uint32_t(m_engine()); }

    // Uniform in [low, high], without the bias of a plain modulo.
    int between(int low, int high)
    {
        if (high <= low)
            return low;
        const std::uint64_t span = std::uint64_t(std::int64_t(high) - low) + 1;
        const std::uint64_t limit = (std::uint64_t(1) << 32) - ((std::uint64_t(1) << 32) % span);
        std::uint64_t x;
        do
            x = raw();
        while (x >= limit);
        return int(std::int64_t(low) + std::int64_t(x % span));
    }

    // Uniform in [0, 1), 53 bits.
    double unit()
    {
        const std::uint64_t high = raw() >> 5;
        const std::uint64_t low = raw() >> 6;
        return double(high * 67108864ULL + low) / 9007199254740992.0;
    }

    bool chance(double probability) { return unit() < probability; }

    // An index into the weights, each chosen in proportion to its weight.
    int weighted(const std::vector<int> &weights)
    {
        int total = 0;
        for (int w : weights)
            total += w;
        int x = between(0, total - 1);
        for (size_t i = 0; i < weights.size(); ++i) {
            if (x < weights[i])
                return int(i);
            x -= weights[i];
        }
        return int(weights.size()) - 1;
    }

    template <typename T> const T &pick(const std::vector<T> &items)
    {
        return items[size_t(between(0, int(items.size()) - 1))];
    }

    template <typename T> void shuffle(std::vector<T> &items)
    {
        for (int i = int(items.size()) - 1; i > 0; --i)
            std::swap(items[size_t(i)], items[size_t(between(0, i))]);
    }

    // A text of decimal digits.
    QString digits(int count)
    {
        QString out;
        out.reserve(count);
        for (int i = 0; i < count; ++i)
            out += QChar(u'0' + between(0, 9));
        return out;
    }

private:
    std::mt19937 m_engine;
};

} // namespace zanto::engine::demo
