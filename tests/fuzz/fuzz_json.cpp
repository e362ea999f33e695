// Fuzz target: any bytes as a JSON text received from the service, and as
// a text value sent to it. What the reader accepts is written by the wire
// writer and must read back as the same values (reals as their two-decimal
// text); any bytes as a string value must give valid JSON; the invoice
// array path of the row object builder and the unescaping of the scale
// message must not fail other than with their errors. Errors are expected;
// crashes, sanitizer reports, hangs and mismatches are faults.

#include "integration/DataSet.h"
#include "integration/ErroIntegracao.h"
#include "integration/FMXUtils.h"
#include "integration/Json.h"
#include "integration/UDeDadosParaJSON.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{

using pcr1::json::Json;

Json comoLido(const Json &value)
{
    if (value.is_number_float())
        return pcr1::json::realComDuasCasas(value.get<double>());
    if (value.is_object()) {
        Json out = Json::object();
        for (const auto &[name, member] : value.items())
            out[name] = comoLido(member);
        return out;
    }
    if (value.is_array()) {
        Json out = Json::array();
        for (const Json &item : value)
            out.push_back(comoLido(item));
        return out;
    }
    return value;
}

void falha(const char *what, const std::string &text)
{
    std::fprintf(stderr, "fuzz_json: %s\n%s\n", what, text.substr(0, 2000).c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string input(reinterpret_cast<const char *>(data), size);

    // As a text received.
    try {
        const Json value = pcr1::json::leJson(input);
        std::string text;
        try {
            text = pcr1::json::escreveJson(value);
        } catch (const pcr1::ErroIntegracao &) {
            text.clear(); // nested deeper than the writer goes
        }
        if (!text.empty()) {
            const Json back = Json::parse(text, nullptr, false);
            if (back.is_discarded())
                falha("the writer's text is not JSON", text);
            if (back != comoLido(value))
                falha("the writer's text reads back as other values", text);
        }
    } catch (const pcr1::ErroIntegracao &) {
    }

    // As a text value sent: any bytes give valid JSON.
    const std::string escrito = pcr1::json::escreveJson(Json(input));
    if (Json::parse(escrito, nullptr, false).is_discarded())
        falha("a string value was not written as JSON", escrito);
    try {
        (void)pcr1::TFMXUtils::ReplaceHexToString(QString::fromStdString(escrito));
    } catch (const pcr1::ErroIntegracao &) {
    }

    // As the invoice array of a scale row.
    pcr1::MemoryDataSet row({{QStringLiteral("NOME_PRODUTOR"), QMetaType(QMetaType::QString)}},
                            {{QString::fromUtf8(input)}});
    try {
        (void)pcr1::montaObjetoLinha(&row, pcr1::Mapeamentos::EscalaAbate(), QString::fromUtf8(input), true);
    } catch (const pcr1::ErroIntegracao &) {
    }
    return 0;
}
