/*
 * Looks up the records a label reprint is for and checks a label's layout before printing. Both
 * lookups append their own WHERE to one shared column list, which joins the record through its lot
 * to the purchase order so that order's IMPRIMIR_ETIQUETA_COURO comes back with the record.
 * primeiro opens the statement and turns the first row into a RegistroEtiqueta. excluiRegistro
 * deletes a record by its id in one statement. recusaLayout builds the refusal notices from one
 * shared instruction path.
 */
#include "station/core/Etiquetas.h"

#include "db/Statement.h"
#include "db/Valor.h"

namespace pcr1::etiquetas
{

namespace
{

// The trailing space lets each query append its WHERE clause directly.
const QString kColunasRegistro =
    QStringLiteral("SELECT R.*, O.IMPRIMIR_ETIQUETA_COURO FROM ZANTO_PEC.REGISTRO_ABATE R "
                   "JOIN ZANTO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE "
                   "JOIN ZANTO_PEC.ORDEM_COMPRA_GADO O ON O.ID_ORDEM_COMPRA_GADO = L.ID_ORDEM_COMPRA_GADO ");

// The parameter screen's path, shared by two notices; it ends in "Campo " so the field's quoted
// name can follow it.
const QString kCampoInstrucoes = QStringLiteral(
    "\"Parâmetros Compra de Gado\" - Aba \"Abate\" - \"Rastreabilidade\" - \"Ponto de Controle\" - Campo ");

// Reads only the first row, even when several match. None when there is no row. The leather-label
// flag is turned into an integer here; the other fields are kept as raw variants.
std::optional<RegistroEtiqueta> primeiro(zanto::db::Statement &s)
{
    s.open();
    if (s.eof())
        return std::nullopt;
    return RegistroEtiqueta{.idRegistroAbate = s.field(QStringLiteral("ID_REGISTRO_ABATE")),
                            .cracha = s.field(QStringLiteral("CRACHA")),
                            .sequenciaAbate = s.field(QStringLiteral("SEQUENCIA_ABATE")),
                            .imprimirEtiquetaCouro =
                                Valor::inteiro(s.field(QStringLiteral("IMPRIMIR_ETIQUETA_COURO")))};
}

} // namespace

const QString Q_SegundaVia = kColunasRegistro + QStringLiteral("WHERE R.DATA_ABATE = :data_abate "
                                                               "AND R.SEQUENCIA_ABATE = :sequencia_abate "
                                                               "AND R.CODIGO_EMPRESA = :codigo_empresa");

// :data_abate and :codigo_empresa each appear twice, in the outer filter and in the MAX subquery,
// so the record found is the one with the day's highest sequence for that company.
const QString Q_UltimaEtiqueta =
    kColunasRegistro +
    QStringLiteral("WHERE R.DATA_ABATE = :data_abate AND R.CODIGO_EMPRESA = :codigo_empresa "
                   "AND R.SEQUENCIA_ABATE = (SELECT MAX(X.SEQUENCIA_ABATE) "
                   "FROM ZANTO_PEC.REGISTRO_ABATE X WHERE X.DATA_ABATE = :data_abate "
                   "AND X.CODIGO_EMPRESA = :codigo_empresa)");

const QString ExcluiRegistro =
    QStringLiteral("delete from zanto_pec.registro_abate where id_registro_abate = :id_registro_abate");

std::optional<RegistroEtiqueta> segundaVia(zanto::db::Connection &c, const QDateTime &dataAbate,
                                           qint64 sequencia, const QVariant &empresa)
{
    zanto::db::Statement s(c, Q_SegundaVia);
    s.bindDateTime(QStringLiteral("data_abate"), dataAbate);
    s.bindInteger(QStringLiteral("sequencia_abate"), sequencia);
    // The company is bound as an Integer, while the record id in excluiRegistro is bound as a
    // Float.
    s.bind(QStringLiteral("codigo_empresa"), zanto::db::ParamType::Integer, empresa);
    return primeiro(s);
}

std::optional<RegistroEtiqueta> ultimaEtiqueta(zanto::db::Connection &c, const QDateTime &dataAbate,
                                               const QVariant &empresa)
{
    zanto::db::Statement s(c, Q_UltimaEtiqueta);
    s.bindDateTime(QStringLiteral("data_abate"), dataAbate);
    s.bind(QStringLiteral("codigo_empresa"), zanto::db::ParamType::Integer, empresa);
    return primeiro(s);
}

void excluiRegistro(zanto::db::Connection &c, const QVariant &idRegistroAbate)
{
    zanto::db::Statement s(c, ExcluiRegistro);
    s.bind(QStringLiteral("id_registro_abate"), zanto::db::ParamType::Float, idRegistroAbate);
    s.execute();
}

// The checks run in order and stop at the first failure. The tipo only picks the notice's closing
// field name, and the inactive notice is the same for both types. A key or SQL made only of blanks
// counts as missing.
std::optional<QString> recusaLayout(TipoEtiqueta tipo, const LayoutEtiqueta &layout, const QString &sqlLayout)
{
    const bool couro = tipo == TipoEtiqueta::Couro;
    const QString chave = Valor::texto(layout.chave);
    if (chave.trimmed().isEmpty())
        return QStringLiteral("É necessário informar o layout a ser impresso no programa ") +
               kCampoInstrucoes +
               (couro ? QStringLiteral("\"Layout\" em \"Imprimir Etiqueta Rastreabilidade Couro ")
                      : QStringLiteral("\"Layout Etiqueta Identificação!"));
    // Only an ativo equal to 0 refuses the layout; any other value passes this check.
    if (Valor::igual(layout.ativo, 0))
        return QStringLiteral("O Layout (") + chave +
               QStringLiteral(
                   ") parametrizado nos Parâmetros de Compra Gado, encontrasse \"Inativo\", alterar o "
                   "Layout no cadastro de Parâmetros de Compra Gado!");
    if (sqlLayout.trimmed().isEmpty())
        return QStringLiteral("É necessário informar o SQL para o Layout ") + chave +
               QStringLiteral(", informado em: ") + kCampoInstrucoes +
               (couro ? QStringLiteral("\"Layout\" em \"Imprimir Etiqueta Rastreabilidade Couro!")
                      : QStringLiteral("\"Layout Etiqueta Identificação!"));
    return std::nullopt;
}

} // namespace pcr1::etiquetas
