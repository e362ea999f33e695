#pragma once

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

// JSON as the traceability service receives and sends it. The document
// model is nlohmann's ordered_json (members keep the order they were first
// added in, and adding a name again replaces its value in place); the text
// sent is written by escreveJson, because the service relies on output
// rules no library writes.
namespace pcr1::json
{

using Json = nlohmann::ordered_json;

// Deeper nesting is refused by the reader and the writer alike, so that
// neither can run out of stack on hostile input.
inline constexpr int kProfundidadeMaxima = 256;
// Larger texts are refused before they are parsed.
inline constexpr std::size_t kTamanhoMaximo = 16 * 1024 * 1024;

// The wire text: no blanks, members in order, every character outside
// letters, digits and !$'()*-.@_ escaped (\" \\ \b \t \n \f \r, "/" only
// after "<", everything else \uXXXX in upper-case hex, UTF-16 units for
// characters beyond the basic plane), integers in decimal, reals as a
// quoted text with exactly two decimals. Throws ErroIntegracao for nesting
// deeper than kProfundidadeMaxima.
std::string escreveJson(const Json &value);
QString escreveJsonTexto(const Json &value);

// A real number as the wire writes it, without the quotes: rounded half
// away from zero in decimal, at least one integer digit, two decimals.
std::string realComDuasCasas(double value);

// Parses a text received or stored. Throws ErroIntegracao with a message
// that says what is wrong (empty, too large, nested too deep, not UTF-8,
// not JSON at a given position); never crashes on any input.
Json leJson(std::string_view text);
Json leJson(const QByteArray &text);
Json leJson(const QString &text);

// Reads a text that must be a JSON object or array respectively.
Json leObjeto(std::string_view text);
Json leArray(std::string_view text);

// A member's value as text: strings as they are, numbers in decimal,
// booleans and null as their words, objects and arrays as wire text; an
// absent member as an empty text.
QString valorComoTexto(const Json &value);

} // namespace pcr1::json
