// LISTAGG(value, delimiter) WITHIN GROUP (ORDER BY key [ASC|DESC], ...),
// called as ORA_LISTAGG(value, delimiter, key1, 'ASC', key2, 'DESC', ...).
// Registered as a window function so that it also works with OVER.
#include "enterprise/functions/Conversions.h"
#include "enterprise/functions/FunctionList.h"
#include "enterprise/functions/OracleError.h"

#include <sqlite3.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zanto::engine::oracle
{

namespace
{

// VARCHAR2's limit in SQL (MAX_STRING_SIZE=STANDARD, Oracle's default).
constexpr std::size_t kMaxResultBytes = 4000;

// The enumerator order is the order between kinds: numbers before texts, and texts before NULLs.
struct SortKey {
    enum class Kind { Number, Text, Null }; // the order between kinds, ascending
    Kind kind = Kind::Null;
    Number number;
    std::string text;
};

struct Entry {
    std::string value;
    std::vector<SortKey> keys;
};

// descending has one flag per sort key, taken from the first row. An empty delimiter means a NULL
// delimiter, so entries are joined with nothing between them.
struct State {
    std::deque<Entry> entries; // in input order, so ties keep it
    std::vector<bool> descending;
    std::optional<std::string> delimiter;
    bool delimiterKnown = false;
};

// SQLite hands out zero-filled memory per group; the State lives in it.
static_assert(alignof(State) <= 8, "SQLite aligns aggregate memory to 8 bytes");

// SQLite zero-fills the block, so constructed starts false, and the State is built in place on
// first use.
struct Slot {
    bool constructed;
    alignas(State) unsigned char storage[sizeof(State)];
};

State *stateOf(sqlite3_context *context, bool create)
{
    // Asking for 0 bytes returns the existing block, or null when no step has run. That lets value
    // and final work on an empty group without allocating.
    auto *slot = static_cast<Slot *>(sqlite3_aggregate_context(context, create ? int(sizeof(Slot)) : 0));
    if (!slot) {
        // Allocation failure becomes bad_alloc, which guarded reports to SQLite as out of memory.
        if (create)
            throw std::bad_alloc();
        return nullptr;
    }
    auto *state = reinterpret_cast<State *>(slot->storage);
    if (!slot->constructed) {
        if (!create)
            return nullptr;
        std::construct_at(state);
        slot->constructed = true;
    }
    return state;
}

// Runs the State destructor to free its strings and containers. Clearing the flag makes a second
// call do nothing.
void destroyState(sqlite3_context *context)
{
    auto *slot = static_cast<Slot *>(sqlite3_aggregate_context(context, 0));
    if (slot && slot->constructed) {
        std::destroy_at(reinterpret_cast<State *>(slot->storage));
        slot->constructed = false;
    }
}

std::string utf8(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

SortKey keyOf(sqlite3_value *value)
{
    SortKey key;
    if (isNullValue(value))
        return key;
    if (isNumericValue(value)) {
        key.kind = SortKey::Kind::Number;
        // Numeric values become Number keys compared by value, so 10 sorts after 9 rather than
        // before it.
        key.number = sqlite3_value_type(value) == SQLITE_INTEGER
                         ? Number::fromInteger(sqlite3_value_int64(value))
                         : Number::fromDouble(sqlite3_value_double(value));
        return key;
    }
    // Binary order of UTF-8, which is also chronological for canonical dates.
    key.kind = SortKey::Kind::Text;
    key.text.assign(reinterpret_cast<const char *>(sqlite3_value_text(value)),
                    std::size_t(sqlite3_value_bytes(value)));
    return key;
}

bool isDescending(sqlite3_value *value)
{
    if (isNullValue(value))
        return false;
    // Trimmed and upper-cased, so ' desc ' is accepted. A NULL direction means ascending, and any
    // other text is an error.
    const QString direction = rawText(value).trimmed().toUpper();
    if (direction == QLatin1String("DESC"))
        return true;
    if (direction != QLatin1String("ASC"))
        throw OracleError("ORA_LISTAGG: sort direction must be 'ASC' or 'DESC'");
    return false;
}

// NULL keys sort after every value, so they come last ascending and first
// descending, Oracle's default.
int compareKeys(const SortKey &a, const SortKey &b)
{
    if (a.kind != b.kind)
        return a.kind < b.kind ? -1 : 1;
    switch (a.kind) {
    case SortKey::Kind::Number:
        return compare(a.number, b.number);
    case SortKey::Kind::Text:
        return a.text.compare(b.text);
    case SortKey::Kind::Null:
        return 0;
    }
    return 0;
}

void checkArguments(int argc)
{
    // Accepts the value alone, value and delimiter, or those plus key and direction pairs. For
    // example, three arguments are rejected because the key lacks a direction, four are accepted,
    // and five are rejected.
    if (argc < 1 || (argc > 2 && argc % 2 != 0))
        throw OracleError("ORA_LISTAGG: expected (value, delimiter, [sort key, 'ASC'|'DESC'] ...)");
}

void setResult(sqlite3_context *context, const State *state)
{
    if (!state || state->entries.empty()) {
        sqlite3_result_null(context);
        return;
    }
    // Sorts pointers so the deque keeps input order, which the inverse relies on when it pops from
    // the front. stable_sort keeps input order among equal keys.
    std::vector<const Entry *> ordered;
    ordered.reserve(state->entries.size());
    for (const Entry &entry : state->entries)
        ordered.push_back(&entry);
    std::stable_sort(ordered.begin(), ordered.end(), [state](const Entry *a, const Entry *b) {
        for (std::size_t i = 0; i < a->keys.size(); ++i) {
            int order = compareKeys(a->keys[i], b->keys[i]);
            if (state->descending[i])
                order = -order;
            if (order != 0)
                return order < 0;
        }
        return false;
    });
    std::string result;
    for (const Entry *entry : ordered) {
        if (!result.empty() && state->delimiter)
            result += *state->delimiter;
        result += entry->value;
        // Checked after each append, so the error fires as soon as the text passes 4000 bytes.
        if (result.size() > kMaxResultBytes)
            throw OracleError(ora::concatenationTooLarge);
    }
    // SQLITE_TRANSIENT makes SQLite copy the bytes, because result is destroyed when this function
    // returns.
    sqlite3_result_text(context, result.data(), int(result.size()), SQLITE_TRANSIENT);
    sqlite3_result_subtype(context, kPlainTextSubtype);
}

// SQLite calls these functions from C, so no exception may escape. bad_alloc becomes an
// out-of-memory result, and any other std::exception becomes an error carrying its message.
template <typename Body> void guarded(sqlite3_context *context, Body body) noexcept
{
    try {
        body();
    } catch (const std::bad_alloc &) {
        sqlite3_result_error_nomem(context);
    } catch (const std::exception &error) {
        sqlite3_result_error(context, error.what(), -1);
    }
}

} // namespace

void listaggStep(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    guarded(context, [&] {
        checkArguments(argc);
        const auto &functions = *static_cast<const FunctionContext *>(sqlite3_user_data(context));
        State &state = *stateOf(context, true);
        // The first row fixes the delimiter and the directions, and those arguments are ignored on
        // later rows.
        if (!state.delimiterKnown) {
            if (argc > 1 && !isNullValue(argv[1]))
                state.delimiter = utf8(toText(argv[1], functions));
            for (int i = 3; i < argc; i += 2)
                state.descending.push_back(isDescending(argv[i]));
            state.delimiterKnown = true;
        }
        // A NULL value adds no entry, so it never appears in the result or in the count the
        // inverse pops from.
        if (isNullValue(argv[0]))
            return;
        Entry entry;
        entry.value = utf8(toText(argv[0], functions));
        // Key i sits at argument 2 + 2i, and its direction flag is descending[i].
        for (int i = 2; i + 1 < argc; i += 2)
            entry.keys.push_back(keyOf(argv[i]));
        state.entries.push_back(std::move(entry));
    });
}

void listaggInverse(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    // Rows leave a window frame in the order they entered it; NULL values
    // were never added.
    guarded(context, [&] {
        State *state = stateOf(context, false);
        // Only rows that step added are popped. The deque's front is the oldest row still in the
        // frame.
        if (argc > 0 && !isNullValue(argv[0]) && state && !state->entries.empty())
            state->entries.pop_front();
    });
}

void listaggValue(sqlite3_context *context)
{
    // Leaves the state in place, because the window may still step or invert.
    guarded(context, [&] { setResult(context, stateOf(context, false)); });
}

void listaggFinal(sqlite3_context *context)
{
    guarded(context, [&] { setResult(context, stateOf(context, false)); });
    // Runs after the result is set, even when it failed, because SQLite frees the block without
    // running the State destructor.
    destroyState(context);
}

} // namespace zanto::engine::oracle
