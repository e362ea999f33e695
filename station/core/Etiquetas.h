#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>

namespace zanto::db
{
class Connection;
}

// The station's side of label printing: which record a reprint is for, the
// checks of the layout before it prints, and the record removed when its
// identification label fails.
namespace pcr1::etiquetas
{

// Q_SegundaVia: the record of the date, sequence and company, with its
// lot's IMPRIMIR_ETIQUETA_COURO.
extern const QString Q_SegundaVia;
// Q_UltimaEtiqueta: the same for the highest sequence of the date and company.
extern const QString Q_UltimaEtiqueta;
extern const QString ExcluiRegistro;

struct RegistroEtiqueta {
    QVariant idRegistroAbate;
    QVariant cracha;
    QVariant sequenciaAbate;
    qint64 imprimirEtiquetaCouro = 0;
};

std::optional<RegistroEtiqueta> segundaVia(zanto::db::Connection &c, const QDateTime &dataAbate,
                                           qint64 sequencia, const QVariant &empresa);
std::optional<RegistroEtiqueta> ultimaEtiqueta(zanto::db::Connection &c, const QDateTime &dataAbate,
                                               const QVariant &empresa);
// Its own statement: the confirmation's transaction is already committed.
void excluiRegistro(zanto::db::Connection &c, const QVariant &idRegistroAbate);

enum class TipoEtiqueta { Identificacao, Couro };

// The layout of a label as the plant's parameters give it.
struct LayoutEtiqueta {
    QVariant chave; // ID_LAYOUT_EXP
    QVariant ativo;
    QVariant novo; // 1: template layout
};

// The notice refusing to print with this layout, checked in order: no
// layout, layout inactive, layout without SQL. Nothing when it may print.
std::optional<QString> recusaLayout(TipoEtiqueta tipo, const LayoutEtiqueta &layout,
                                    const QString &sqlLayout);

} // namespace pcr1::etiquetas
