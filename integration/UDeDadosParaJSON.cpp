/*
 * Turns rows of a DataSet into the JSON members the traceability service expects. Fixed mapping
 * tables drive this, each entry pairing a dataset column with an API member name and a JSON type.
 * Each table is built once, on first use, as a function-local static and returned by reference.
 * adicionaMembros walks a table in order, finds each column in the dataset's current row and
 * converts its value with texto, real, inteiro32, booleano or dataHora; a failed conversion throws
 * ErroIntegracao naming the column. montaObjetoLinha serializes one row and montaArrayLinhas
 * serializes every row, both through escreveJsonTexto, so reals reach the wire as two-decimal
 * text.
 */
#include "integration/UDeDadosParaJSON.h"

#include "db/FormatSettings.h"
#include "db/TypeMapping.h"
#include "integration/DataSet.h"
#include "integration/ErroIntegracao.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

#include <cmath>
#include <limits>

namespace pcr1
{

using json::Json;
using enum TJSONTipoCampo;
using namespace Qt::Literals::StringLiterals;

namespace Mapeamentos
{

namespace
{

// Copies the literal triples into a table in the order given, which is also the order the members
// are added and written. Names are read as Latin-1.
TTabelaMapeamento
tabela(std::initializer_list<std::tuple<const char *, const char *, TJSONTipoCampo>> entries)
{
    TTabelaMapeamento t;
    t.reserve(entries.size());
    for (const auto &[column, member, type] : entries)
        t.emplace_back(QString::fromLatin1(column), QString::fromLatin1(member), type);
    return t;
}

} // namespace

const TTabelaMapeamento &Correlacionamento()
{
    // Built on the first call and kept for the life of the program; callers receive a const
    // reference to the same table every time.
    static const TTabelaMapeamento t = tabela({
        {"data_abate", "v_dt_abate", tpDate},
        {"st_forn_cpf_cnpj", "v_forn_cpf_cnpj", tpString},
        {"st_forn_ie", "v_forn_ie", tpString},
        {"forn_nfs", "v_forn_nfes", tpString},
        {"nr_lote_abate", "v_nr_lote_abate", tpString},
        {"nr_sequencial", "v_nr_sequencial", tpInteger},
        {"nr_sequencial_final", "v_nr_sequencial_final", tpInteger},
        {"id_escala_abate", "v_nr_escala_abate", tpInteger},
    });
    return t;
}

const TTabelaMapeamento &ClassificacaoAbate()
{
    // id_destino_mercado is tpNumeric. It is sent as an integer when its column type fits in 32
    // bits, and as a quoted two-decimal real otherwise.
    static const TTabelaMapeamento t = tabela({
        {"id_acabamento", "in_id_acabamento", tpInteger},
        {"id_conformacao", "in_id_conformacao", tpInteger},
        {"id_contusao", "in_flag_contusao", tpInteger},
        {"data_abate", "in_dt_abate", tpDate},
        {"id_destino_abate", "in_id_destino_abate", tpInteger},
        {"id_destino_mercado", "in_id_destino_mercado", tpNumeric},
        {"st_genero_animal", "in_st_genero_animal", tpString},
        {"st_forn_cpf_cnpj", "in_st_forn_cpf_cnpj", tpString},
        {"id_escala_abate", "in_nr_escala_abate", tpInteger},
        {"id_empresa_abate", "in_id_empresa_abate", tpString},
        {"st_forn_ie", "in_st_forn_ie", tpString},
        {"id_status_integracao", "in_id_status_integracao", tpInteger},
        {"nr_banda", "in_nr_banda", tpInteger},
        {"id_maturidade", "in_id_maturidade", tpInteger},
        {"nr_lote_abate", "in_nr_lote_abate", tpString},
        {"id_raca", "in_id_raca", tpInteger},
        {"nr_sequencial", "in_nr_sequencial", tpInteger},
        {"nr_sequencial_final", "in_nr_sequencial_final", tpInteger},
        {"st_sisbov", "in_st_sisbov", tpString},
        {"st_chip", "in_st_chip", tpString},
        {"peso", "in_peso", tpNumeric},
        {"in_dif", "in_dif", tpString},
        {"cod_barra_ind", "in_cod_barra_ind", tpString},
    });
    return t;
}

const TTabelaMapeamento &CodigoBarras()
{
    static const TTabelaMapeamento t = tabela({
        {"dt_abate", "in_dt_abate", tpDate},
        {"nr_sequencial", "in_nr_sequencial", tpInteger},
        {"nr_lote_abate", "in_nr_lote_abate", tpString},
        {"nr_lado", "in_nr_lado", tpInteger},
    });
    return t;
}

// Has the same members as AtualizaPeso, plus the lot number, which comes last.
const TTabelaMapeamento &AtualizaPesoResgate()
{
    static const TTabelaMapeamento t = tabela({
        {"DATA_ABATE", "in_dt_abate", tpDate},
        {"SEQUENCIA", "in_nr_sequencial", tpInteger},
        {"CARCACA", "in_nr_banda", tpInteger},
        {"PESO", "in_peso", tpNumeric},
        {"ID_LOTE_ECOTRACE", "in_nr_lote_abate", tpString},
    });
    return t;
}

const TTabelaMapeamento &AtualizaPeso()
{
    static const TTabelaMapeamento t = tabela({
        {"DATA_ABATE", "in_dt_abate", tpDate},
        {"SEQUENCIA", "in_nr_sequencial", tpInteger},
        {"CARCACA", "in_nr_banda", tpInteger},
        {"PESO", "in_peso", tpNumeric},
    });
    return t;
}

// Has no weight member: only the keys and the lot are sent.
const TTabelaMapeamento &CancelaPeso()
{
    static const TTabelaMapeamento t = tabela({
        {"DATA_ABATE", "in_dt_abate", tpDate},
        {"SEQUENCIA", "in_nr_sequencial", tpInteger},
        {"CARCACA", "in_nr_banda", tpInteger},
        {"ID_LOTE_ECOTRACE", "in_nr_lote_abate", tpString},
    });
    return t;
}

// Several members here are text even though their columns may hold numbers, SEQUENCIA among them;
// such a column goes through texto and reaches the service as a string.
const TTabelaMapeamento &EscalaAbate()
{
    // A blank column matches nothing: the member always takes its default.
    static const TTabelaMapeamento t = tabela({
        {"NUMERO_ORDEM_PRODUCAO", "nr_op", tpString},
        {"DATA_ABATE", "dt_abate", tpDate},
        {"CNPJ_FRIGORIFICO", "cnpj_emp_destino", tpString},
        {"PROPRIEDADE_RURAL", "faz_nome", tpString},
        {"NUMERO_CAR", "faz_num_car", tpString},
        {"INCRA", "faz_num_incra", tpString},
        {" ", "faz_num_lar_lau", tpString},
        {" ", "faz_num_licenca_ambiental", tpString},
        {" ", "faz_num_licenca_operacao", tpString},
        {"NIRF", "faz_num_nirf", tpString},
        {" ", "faz_num_sisbov", tpString},
        {"PROPRIEDADE_ENDERECO", "faz_endereco", tpString},
        {"PROPRIEDADE_CIDADE", "faz_cidade", tpString},
        {"PROPRIEDADE_ESTADO", "faz_estado", tpString},
        {"PROPRIEDADE_CEP", "faz_cep", tpString},
        {"ID_LOTE_ECOTRACE", "nr_lote_abate", tpString},
        {"SEQUENCIA", "nr_escala_abate", tpString},
        {"SEQUENCIA_INICIAL_LOTE", "nr_seq_abate", tpString},
        {"CURRAIS", "nr_currais", tpString},
        {"SIGLA", "mercado", tpString},
        {"QUANTIDADE", "qtde", tpInteger},
        {"ESPECIE", "tipo_animal", tpString},
        {"GTAS", "gtas", tpString},
        {"NOME_PRODUTOR", "prod_nome_razaosocial", tpString},
        {"CNPJ_PROPRIEDADE", "prod_cpf_cnpj", tpString},
        {"INSCRICAO_PRODUTOR", "prod_num_ie", tpString},
        {"NUMERO_RG", "prod_rg", tpString},
        {"RG_ORGAO_EMISSOR", "prod_rg_orgaoemissor", tpString},
        {"DATA_NASCIMENTO_FORNECEDOR", "prod_dt_nascimento", tpDate},
        {"ENDERECO", "prod_endereco", tpString},
        {"CIDADE", "prod_cidade", tpString},
        {"UF", "prod_estado", tpString},
        {"CEP", "prod_cep", tpString},
        {"E_MAIL", "prod_email", tpString},
        {" ", "dt_alteracao_escala", tpDate},
        {"NUMERO_MONITORAMENTO_TAC", "id_monitoramento", tpString},
    });
    return t;
}

const TTabelaMapeamento &NotasFiscais()
{
    static const TTabelaMapeamento t = tabela({
        {"CHAVE_ACESSO", "chave", tpString},
        {"NUMERO_NOTA_FISCAL_PRODUTOR", "numero", tpString},
        {"SERIE", "serie", tpString},
    });
    return t;
}

} // namespace Mapeamentos

namespace
{

// Integer types of at most 32 bits. A tpNumeric column of one of these types is sent as an integer
// instead of a real.
bool inteiroAte32Bits(int typeId)
{
    switch (typeId) {
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Char:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
        return true;
    default:
        return false;
    }
}

// Adds the 64-bit integer types. These count as numbers during conversion, yet a tpNumeric column
// of one of them is still sent as a real.
bool inteiro(int typeId)
{
    return inteiroAte32Bits(typeId) || typeId == QMetaType::Long || typeId == QMetaType::ULong ||
           typeId == QMetaType::LongLong || typeId == QMetaType::ULongLong;
}

// Marked noreturn, so booleano and dataHora can end on a call to it without a return statement.
[[noreturn]] void falhaConversao(const QString &coluna, const QString &texto, const char *tipo)
{
    throw ErroIntegracao(QStringLiteral("Coluna %1: '%2' não é um valor %3 válido.")
                             .arg(coluna, texto, QString::fromLatin1(tipo)));
}

// The column's declared type takes precedence over the value's type, so the integer-or-real choice
// is the same on every row, including a row whose value is null.
int tipoDaColuna(const DataSet &dataSet, int index, const QVariant &value)
{
    const QMetaType type = dataSet.fieldType(index);
    return type.isValid() ? type.id() : value.typeId();
}

// Gives the text for tpString members and for the blank test on date members; a null value gives
// an empty text.
QString texto(const QVariant &value)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        // As the module's locale writes a real (a decimal comma in Brazil),
        // without grouping, every digit kept.
        QLocale locale;
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        return locale.toString(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    }
    case QMetaType::QDate:
        return value.toDate().toString(QLatin1String(ShortDateFormat));
    case QMetaType::QDateTime: {
        const QDateTime stamp = value.toDateTime();
        // A date-time at exactly midnight is written as the date alone; any other is written in
        // the short date format followed by HH:mm:ss.
        return stamp.time() == QTime(0, 0) ? stamp.date().toString(QLatin1String(ShortDateFormat))
                                           : stamp.toString(QLatin1String(ShortDateFormat) + u" HH:mm:ss"_s);
    }
    default:
        // Any other type uses the database layer's field text.
        return zanto::db::fieldText(value);
    }
}

// Null reads as 0; numeric and boolean values convert directly, with true giving 1.
double real(const QString &coluna, const QVariant &value)
{
    if (value.isNull())
        return 0;
    if (inteiro(value.typeId()) || value.typeId() == QMetaType::Double ||
        value.typeId() == QMetaType::Float || value.typeId() == QMetaType::Bool)
        return value.toDouble();
    const QString text = value.toString().trimmed();
    bool ok = false;
    // Text is read in the default locale first, so "1,5" gives 1.5 under a Brazilian locale. A
    // text that locale refuses is tried again in the C locale, where the point is the decimal
    // mark.
    double n = QLocale().toDouble(text, &ok);
    if (!ok)
        n = QLocale::c().toDouble(text, &ok);
    if (!ok)
        falhaConversao(coluna, text, "numérico");
    return n;
}

// Null reads as 0 and booleans as 0 or 1.
qint32 inteiro32(const QString &coluna, const QVariant &value)
{
    if (value.isNull())
        return 0;
    qint64 n = 0;
    if (inteiro(value.typeId()) || value.typeId() == QMetaType::Bool) {
        n = value.toLongLong();
    } else if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        const double d = value.toDouble();
        // The magnitude is checked before the cast, so a non-finite or huge real never reaches the
        // conversion to qint64. A value in range is rounded by nearbyint in the current rounding
        // mode, which by default sends 2.5 to 2.
        if (!std::isfinite(d) || std::fabs(d) > 2147483647.0)
            falhaConversao(coluna, texto(value), "inteiro");
        n = qint64(std::nearbyint(d));
    } else {
        bool ok = false;
        // Text must be a whole integer after trimming: "12" passes, while "12.0" and "12,5" throw.
        n = value.toString().trimmed().toLongLong(&ok);
        if (!ok)
            falhaConversao(coluna, value.toString(), "inteiro");
    }
    // 64-bit columns and texts pass through qint64, so this check refuses anything outside 32
    // bits, for example 3000000000.
    if (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
        falhaConversao(coluna, QString::number(n), "inteiro");
    return qint32(n);
}

// Null is false; a number is true when it is not zero.
bool booleano(const QString &coluna, const QVariant &value)
{
    if (value.isNull())
        return false;
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    if (inteiro(value.typeId()) || value.typeId() == QMetaType::Double)
        return value.toDouble() != 0;
    // Text is trimmed and upper-cased, so " s " reads as true. Any word outside the two lists,
    // including the empty text, throws.
    const QString text = value.toString().trimmed().toUpper();
    if (text == u"TRUE"_s || text == u"T"_s || text == u"S"_s || text == u"Y"_s)
        return true;
    if (text == u"FALSE"_s || text == u"F"_s || text == u"N"_s)
        return false;
    falhaConversao(coluna, value.toString(), "lógico");
}

QDateTime dataHora(const QString &coluna, const QVariant &value)
{
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().startOfDay();
    const QString text = value.toString().trimmed();
    // Formats are tried in this order, each first as a date-time and then as a plain date. A
    // day-month-year text with a time reads as that moment, and one without a time as the start of
    // that day. The ISO forms follow, with and without milliseconds.
    for (const char *format : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy", "yyyy-MM-ddTHH:mm:ss.zzz",
                               "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd"}) {
        const QDateTime stamp = QDateTime::fromString(text, QString::fromLatin1(format));
        if (stamp.isValid())
            return stamp;
        const QDate date = QDate::fromString(text, QString::fromLatin1(format));
        if (date.isValid())
            return date.startOfDay();
    }
    // Reached only when every format fails. adicionaMembro filters out blank values first, so an
    // empty text never reaches here from that caller.
    falhaConversao(coluna, text, "de data");
}

void adicionaMembro(Json &object, const DataSet &dataSet, const TDeDadosParaJSON &entrada)
{
    const std::string name = entrada.NomeColunaAPI().toStdString();
    const int index = dataSet.findField(entrada.NomeColunaDataSet());
    // A column the dataset lacks gives the type's default: an empty text, 0, false, or null for
    // dates. tpMoney adds no member at all.
    if (index < 0) {
        switch (entrada.TipoDoCampoJSON()) {
        case tpString:
            object[name] = "";
            break;
        case tpNumeric:
        case tpInteger:
            object[name] = 0;
            break;
        case tpBoolean:
            object[name] = false;
            break;
        case tpDate:
        case tpDateTime:
            object[name] = nullptr;
            break;
        case tpMoney:
            break;
        }
        return;
    }
    // Reads the current row only; the caller decides which row that is.
    const QVariant value = dataSet.field(index);
    const QString &coluna = entrada.NomeColunaDataSet();
    switch (entrada.TipoDoCampoJSON()) {
    case tpString:
        // tpString accepts any column type through texto, so a real column arrives in the locale's
        // form, for example "1,5".
        object[name] = texto(value).toStdString();
        break;
    case tpNumeric:
        if (inteiroAte32Bits(tipoDaColuna(dataSet, index, value)))
            object[name] = inteiro32(coluna, value);
        else
            object[name] = real(coluna, value);
        break;
    case tpInteger:
        object[name] = inteiro32(coluna, value);
        break;
    case tpBoolean:
        object[name] = booleano(coluna, value);
        break;
    case tpDate:
    case tpDateTime:
        // A null value or a blank text becomes JSON null instead of a conversion error.
        if (texto(value).trimmed().isEmpty()) {
            object[name] = nullptr;
        } else {
            const QDateTime stamp = dataHora(coluna, value);
            // tpDate keeps only the day, as yyyy-MM-dd; tpDateTime adds the time and milliseconds,
            // with a T between date and time.
            object[name] =
                (entrada.TipoDoCampoJSON() == tpDate ? stamp.date().toString(u"yyyy-MM-dd"_s)
                                                     : stamp.toString(u"yyyy-MM-ddTHH:mm:ss.zzz"_s))
                    .toStdString();
        }
        break;
    // tpMoney writes nothing, even when the column exists.
    case tpMoney:
        break;
    }
}

} // namespace

void adicionaMembros(Json &object, const DataSet &dataSet, const TTabelaMapeamento &tabela)
{
    // Any non-object value passed in is replaced by an empty object and its contents are dropped.
    // An existing object keeps its members, and a name it already has, or one the table repeats,
    // is overwritten in place.
    if (!object.is_object())
        object = Json::object();
    for (const TDeDadosParaJSON &entrada : tabela)
        adicionaMembro(object, dataSet, entrada);
}

QString montaObjetoLinha(const DataSet *dataSet, const TTabelaMapeamento &tabela, const QString &arrayNotas,
                         bool incluiNotas)
{
    // A null dataset gives an empty text, not "{}".
    if (!dataSet)
        return {};
    Json object = Json::object();
    adicionaMembros(object, *dataSet, tabela);
    // The notes text must parse as a JSON array, or ErroIntegracao is thrown. It is added after
    // all the table members, so notas_fiscais comes last.
    if (incluiNotas)
        object["notas_fiscais"] = json::leArray(arrayNotas.toStdString());
    return json::escreveJsonTexto(object);
}

QString montaArrayLinhas(DataSet *dataSet, const TTabelaMapeamento &tabela)
{
    if (!dataSet)
        return {};
    Json array = Json::array();
    // The cursor is moved to the first row and left at the end; an empty dataset gives "[]".
    for (dataSet->first(); !dataSet->eof(); dataSet->next()) {
        Json object = Json::object();
        adicionaMembros(object, *dataSet, tabela);
        array.push_back(std::move(object));
    }
    return json::escreveJsonTexto(array);
}

} // namespace pcr1
