#pragma once

#include <QString>
#include <QVariant>

namespace pcr1::labels::EtiquetaQueries
{

// Fields of a column layout (:ID_LAYOUT_EXP), line by line, each line's in
// order: ORDEM_REGISTRO, TIPO, CONTEUDO, TAMANHO, FORMATO.
QString camposLayout();

// The printer resolution of the workstation (:ESTACAO) for the session's
// company: "1" 203 dpi, "2" 300 dpi, "3" 600 dpi.
QString resolucaoImpressora();

// A template layout (:ID_LAYOUT_EXP): SQL and the printer code per resolution.
QString layoutModelo();

// A field of a column layout as the column-layout query builder sees it.
struct CampoColuna {
    QVariant ordemRegistro;
    QVariant tipo;
    QVariant conteudo;
    QVariant tamanho;
    QVariant formato;
};

enum class TipoColuna { Numero, Data, Texto, Outro };

// Whether the field is fixed text ("V") rather than a column of the data.
bool campoFixo(const CampoColuna &campo);

// The select item of a field: the value padded to its width, numbers with
// a decimal comma, dates with their mask; "AS X<line order>". Empty for a
// column of another type.
QString itemSelecao(const CampoColuna &campo, TipoColuna tipo);

// The statement over the layout's SQL; with no items, one empty line a row.
QString consultaColunas(const QStringList &itens, const QString &sqlLayout);

} // namespace pcr1::labels::EtiquetaQueries
