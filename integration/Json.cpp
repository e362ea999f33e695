/*
 * Writes JSON documents as the wire text the traceability service expects, and reads received text
 * into nlohmann ordered documents within size and nesting limits. Writing works top down. escreve
 * walks the tree and recurses into each member or item with a depth counter. Strings pass through
 * escreveTexto, which decodes UTF-8 with proximoCodigo and escapes every character outside
 * semEscape's set, and reals go through realComDuasCasas. Reading checks size and blankness, then
 * parses with a callback that stops past the depth limit, and every failure becomes an
 * ErroIntegracao.
 */
#include "integration/Json.h"

#include "integration/ErroIntegracao.h"

#include <QLocale>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace pcr1::json
{

namespace
{

// Characters written unchanged besides letters and digits.
bool semEscape(unsigned char c)
{
    // The tests use ASCII ranges on the byte value; callers pass only code points already below
    // 0x80.
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
        return true;
    switch (c) {
    case '!':
    case '$':
    case '\'':
    case '(':
    case ')':
    case '*':
    case '-':
    case '.':
    case '@':
    case '_':
        return true;
    default:
        return false;
    }
}

void escapeUnidade(std::string &out, unsigned unit)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    out += "\\u";
    out += hex[(unit >> 12) & 0xF];
    out += hex[(unit >> 8) & 0xF];
    out += hex[(unit >> 4) & 0xF];
    out += hex[unit & 0xF];
}

void escapeCodigo(std::string &out, char32_t code)
{
    if (code > 0xFFFF) {
        code -= 0x10000;
        escapeUnidade(out, 0xD800 + (code >> 10));
        escapeUnidade(out, 0xDC00 + (code & 0x3FF));
    } else {
        escapeUnidade(out, code);
    }
}

// Decodes one UTF-8 character at s[i]; advances i. A byte that does not
// start a valid sequence reads as U+FFFD and advances by one.
char32_t proximoCodigo(std::string_view s, std::size_t &i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    int length = 0;
    char32_t code = 0;
    char32_t minimum = 0;
    if (c < 0x80) {
        ++i;
        return c;
    } else if ((c & 0xE0) == 0xC0) {
        length = 2, code = c & 0x1F, minimum = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        length = 3, code = c & 0x0F, minimum = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        length = 4, code = c & 0x07, minimum = 0x10000;
    } else {
        ++i;
        return 0xFFFD;
    }
    // A sequence cut off by the end of the text, such as a lone 0xC3 as the last byte, is refused
    // before any byte past the end is read.
    if (i + std::size_t(length) > s.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k < length; ++k) {
        const unsigned char next = byte(i + std::size_t(k));
        // On a bad continuation byte only the lead byte is consumed, so the byte that broke the
        // sequence is examined again as a start of its own.
        if ((next & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        code = (code << 6) | (next & 0x3F);
    }
    // Refuses overlong forms (0xC0 0xAF decodes to 0x2F, below the two-byte minimum 0x80), values
    // past U+10FFFF and surrogate values, so each of these yields U+FFFD instead of a character.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += std::size_t(length);
    return code;
}

void escreveTexto(std::string &out, std::string_view s)
{
    out += '"';
    // Holds the previous decoded character, used only for the "/" rule; starting at 0 means a
    // leading "/" is written plain.
    char32_t anterior = 0;
    for (std::size_t i = 0; i < s.size();) {
        const char32_t code = proximoCodigo(s, i);
        switch (code) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\r':
            out += "\\r";
            break;
        case '/':
            // Keeps "</" out of the text, so it can sit inside an HTML script.
            out += anterior == '<' ? "\\/" : "/";
            break;
        default:
            if (code < 0x80 && semEscape(static_cast<unsigned char>(code)))
                out += static_cast<char>(code);
            else
                escapeCodigo(out, code);
        }
        anterior = code;
    }
    out += '"';
}

void escreve(std::string &out, const Json &value, int depth)
{
    // The root is at depth 0 and each member or item adds one. The check therefore fires for any
    // value, scalars included, nested below a container at the limit, before anything for it is
    // appended.
    if (depth > kProfundidadeMaxima)
        throw ErroIntegracao(
            QStringLiteral("JSON com mais de %1 níveis de aninhamento.").arg(kProfundidadeMaxima));
    switch (value.type()) {
    case Json::value_t::object: {
        out += '{';
        bool first = true;
        // items() follows ordered_json's insertion order, so members are written in the order they
        // were first added.
        for (const auto &[name, member] : value.items()) {
            if (!first)
                out += ',';
            first = false;
            escreveTexto(out, name);
            out += ':';
            escreve(out, member, depth + 1);
        }
        out += '}';
        break;
    }
    case Json::value_t::array: {
        out += '[';
        bool first = true;
        for (const Json &item : value) {
            if (!first)
                out += ',';
            first = false;
            escreve(out, item, depth + 1);
        }
        out += ']';
        break;
    }
    case Json::value_t::string:
        escreveTexto(out, value.get_ref<const std::string &>());
        break;
    case Json::value_t::boolean:
        out += value.get<bool>() ? "true" : "false";
        break;
    case Json::value_t::number_integer:
        out += std::to_string(value.get<std::int64_t>());
        break;
    case Json::value_t::number_unsigned:
        out += std::to_string(value.get<std::uint64_t>());
        break;
    // Reals always go out as a quoted text, never as a JSON number, so 3.1 is written "3.10".
    case Json::value_t::number_float:
        out += '"';
        out += realComDuasCasas(value.get<double>());
        out += '"';
        break;
    // Null and the library's discarded and binary kinds all write the word null.
    case Json::value_t::null:
    case Json::value_t::discarded:
    case Json::value_t::binary:
        out += "null";
        break;
    }
}

// Nesting is counted while parsing, so a hostile text is refused before
// its tree is built.
struct LimiteDeProfundidade {
};

} // namespace

std::string realComDuasCasas(double value)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value > 0 ? "INF" : "-INF";
    // The shortest decimal text that reads back as the value, rounded in
    // decimal: 2.675 is written 2.68, as the number a person typed.
    std::array<char, 512> buffer{};
    // to_chars in fixed form with no precision gives the shortest digits that read back as the
    // magnitude, with no exponent. The 512 bytes hold the widest fixed double, about 309 integer
    // digits. The sign is added back at the end.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                                      std::chars_format::fixed);
    std::string digits(buffer.data(), result.ptr);
    std::string integer = digits;
    std::string fraction;
    if (const auto point = digits.find('.'); point != std::string::npos) {
        integer = digits.substr(0, point);
        fraction = digits.substr(point + 1);
    }
    // Only the third decimal digit decides. 2.675 reads "2.675", its fraction is "675" and the
    // third digit is '5', so it rounds up; 1.2349 keeps "23" because its third digit is '4'. A
    // whole number such as 5 has no point, so its fraction starts empty and is padded to "00".
    const bool roundUp = fraction.size() > 2 && fraction[2] >= '5';
    fraction.resize(2, '0');
    std::string number = integer + fraction;
    // The carry runs over the integer and fraction digits joined together. For 9.995 the digits
    // are "999"; every digit turns to '0', k falls below zero and a '1' is prepended, giving
    // "1000" and so "10.00".
    if (roundUp) {
        int k = int(number.size()) - 1;
        for (; k >= 0; --k) {
            if (number[std::size_t(k)] == '9') {
                number[std::size_t(k)] = '0';
            } else {
                ++number[std::size_t(k)];
                break;
            }
        }
        if (k < 0)
            number.insert(number.begin(), '1');
    }
    std::string text = number.substr(0, number.size() - 2) + '.' + number.substr(number.size() - 2);
    // A negative value that rounds to all zeros, such as -0.001, loses its sign and reads "0.00".
    const bool zero = number.find_first_not_of('0') == std::string::npos;
    return (value < 0 && !zero) ? '-' + text : text;
}

std::string escreveJson(const Json &value)
{
    std::string out;
    escreve(out, value, 0);
    return out;
}

QString escreveJsonTexto(const Json &value)
{
    return QString::fromStdString(escreveJson(value));
}

Json leJson(std::string_view text)
{
    // The size limit is checked before any parsing, so an oversized text never has a tree built
    // for it.
    if (text.size() > kTamanhoMaximo)
        throw ErroIntegracao(QStringLiteral("Texto JSON grande demais (%1 bytes; o limite é %2).")
                                 .arg(qulonglong(text.size()))
                                 .arg(qulonglong(kTamanhoMaximo)));
    // An empty or all-blank text gets its own message instead of the parser's end-of-input error.
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos)
        throw ErroIntegracao(QStringLiteral("Texto JSON vazio."));
    // The parser calls this for each event with the current depth. Returning true keeps every
    // value, and throwing stops the parse before deeper nesting is built.
    const auto limite = [](int depth, Json::parse_event_t, Json &) {
        if (depth > kProfundidadeMaxima)
            throw LimiteDeProfundidade{};
        return true;
    };
    try {
        return Json::parse(text.begin(), text.end(), limite);
    } catch (const LimiteDeProfundidade &) {
        throw ErroIntegracao(
            QStringLiteral("JSON com mais de %1 níveis de aninhamento.").arg(kProfundidadeMaxima));
    } catch (const nlohmann::json::exception &e) {
        // nlohmann's message names the position and what it found, for
        // example an invalid UTF-8 byte.
        throw ErroIntegracao(
            QStringLiteral("Texto não é um JSON válido: %1").arg(QString::fromUtf8(e.what())));
    }
}

Json leJson(const QByteArray &text)
{
    return leJson(std::string_view(text.constData(), std::size_t(text.size())));
}

Json leJson(const QString &text)
{
    return leJson(text.toUtf8());
}

Json leObjeto(std::string_view text)
{
    Json value = leJson(text);
    // leJson's checks run first, so this message appears only for valid JSON of the wrong kind;
    // the same holds for leArray.
    if (!value.is_object())
        throw ErroIntegracao(QStringLiteral("O JSON recebido não é um objeto."));
    return value;
}

Json leArray(std::string_view text)
{
    Json value = leJson(text);
    if (!value.is_array())
        throw ErroIntegracao(QStringLiteral("O JSON recebido não é uma lista (array)."));
    return value;
}

QString valorComoTexto(const Json &value)
{
    switch (value.type()) {
    case Json::value_t::string:
        return QString::fromStdString(value.get_ref<const std::string &>());
    case Json::value_t::null:
        return QStringLiteral("null");
    case Json::value_t::boolean:
        return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    case Json::value_t::number_integer:
        return QString::number(value.get<qint64>());
    case Json::value_t::number_unsigned:
        return QString::number(value.get<quint64>());
    case Json::value_t::number_float:
        // Reals here use the shortest text that reads back, not the wire's two decimals: 2.5 gives
        // "2.5".
        return QString::number(value.get<double>(), 'g', QLocale::FloatingPointShortest);
    case Json::value_t::discarded:
        return {};
    default:
        // Objects, arrays and binary values come here and are returned as wire text.
        return escreveJsonTexto(value);
    }
}

} // namespace pcr1::json
