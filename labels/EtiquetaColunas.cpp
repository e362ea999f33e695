/*
 * Builds and prints column labels. montaLinhasColunas first runs the layout's SQL only to learn
 * its column types. It then reads the layout's field list, turns each field into a padded select
 * item, runs a wrapping statement over the same SQL, and regroups each row's fields into lines by
 * their X<order> alias. imprimeEtiquetaColunas writes those lines through an EscritorLinhas and
 * then records the layout's use through the context's callback.
 */
#include "labels/EtiquetaColunas.h"

#include "db/Statement.h"
#include "db/Valor.h"
#include "labels/EnvioImpressora.h"
#include "labels/ErroEtiqueta.h"
#include "labels/EtiquetaQueries.h"

#include <stdexcept>

namespace pcr1::labels
{

using zanto::db::Statement;
using namespace EtiquetaQueries;

namespace
{

// The number check comes before the type switch, so any value Valor::ehNumero accepts is a number
// whatever its meta type.
TipoColuna tipoPorValor(const QVariant &valor)
{
    if (Valor::ehNumero(valor))
        return TipoColuna::Numero;
    switch (valor.typeId()) {
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return TipoColuna::Data;
    case QMetaType::QString:
        return TipoColuna::Texto;
    default:
        return TipoColuna::Outro;
    }
}

// The column's type as the session maps it. A computed column whose type
// the database cannot tell takes the kind of its value in the first row;
// without a row there is nothing to print anyway.
TipoColuna tipoColuna(const Statement &dados, int indice)
{
    // A valid meta type is probed with a null QVariant of that type, so the result does not depend
    // on the row's value. Only a type the driver cannot report falls back to the first row.
    const QMetaType tipo = dados.fieldType(indice);
    if (tipo.isValid())
        return tipoPorValor(QVariant(tipo, nullptr));
    return dados.eof() ? TipoColuna::Outro : tipoPorValor(dados.field(indice));
}

QString textoIdLayout(qint64 idLayout)
{
    return QString::number(idLayout);
}

QStringList itensSelecao(zanto::db::Connection &connection, qint64 idLayout, const Statement &dados)
{
    QStringList itens;
    Statement campos(connection, camposLayout());
    campos.bindFloat(QStringLiteral("ID_LAYOUT_EXP"), double(idLayout));
    for (campos.open(); !campos.eof(); campos.next()) {
        const CampoColuna campo{
            campos.field(QStringLiteral("ORDEM_REGISTRO")), campos.field(QStringLiteral("TIPO")),
            campos.field(QStringLiteral("CONTEUDO")), campos.field(QStringLiteral("TAMANHO")),
            campos.field(QStringLiteral("FORMATO"))};
        // Fixed-text fields skip the column lookup and are always padded as text.
        TipoColuna tipo = TipoColuna::Texto;
        if (!campoFixo(campo)) {
            const QString coluna = campo.conteudo.toString();
            // The name is written between double quotes into the statement, so a quote inside it
            // would end the identifier early. Such a name is refused, with the layout id in the
            // message.
            if (coluna.contains(QLatin1Char('"')))
                throw ErroEtiqueta(
                    QStringLiteral("O campo %1 do Layout Etiqueta (%2) tem aspas duplas no nome "
                                   "da coluna. Por favor verifique.")
                        .arg(coluna, textoIdLayout(idLayout)));
            const int indice = dados.fieldIndex(coluna);
            if (indice < 0)
                throw ErroEtiqueta(QStringLiteral("O campo %1 do Layout Etiqueta (%2) não existe no SQL do "
                                                  "layout. Por favor verifique.")
                                       .arg(coluna, textoIdLayout(idLayout)));
            tipo = tipoColuna(dados, indice);
        }
        const QString item = itemSelecao(campo, tipo);
        // A column of kind Outro yields an empty item and is dropped, so it adds nothing to any
        // line.
        if (!item.isEmpty())
            itens << item;
    }
    return itens;
}

// The layout line of a result column: its alias up to the first underscore
// (the access layer names repeated aliases X1, X1_1, X1_2, ...).
QString linhaDaColuna(const QString &nome)
{
    // Example: "X3_1" gives "X3" and joins the line of "X3". "X12" has no underscore and stays a
    // line of its own.
    const qsizetype sublinhado = nome.indexOf(QLatin1Char('_'));
    return sublinhado < 0 ? nome : nome.left(sublinhado);
}

} // namespace

QStringList montaLinhasColunas(zanto::db::Connection &connection, qint64 idLayout, const QString &sqlLayout,
                               const ValoresEtiqueta &valores)
{
    QStringList itens;
    {
        // Opened only to learn the types of its columns.
        Statement dados(connection, sqlLayout);
        vinculaValores(dados, valores);
        dados.open();
        // The probing statement goes out of scope at the end of this block, before the printing
        // statement is built.
        itens = itensSelecao(connection, idLayout, dados);
    }

    Statement consulta(connection, consultaColunas(itens, sqlLayout));
    vinculaValores(consulta, valores);
    consulta.open();
    QStringList linhas;
    for (; !consulta.eof(); consulta.next()) {
        QString linha;
        QString linhaAtual;
        for (int i = 0; i < consulta.fieldCount(); ++i) {
            const QVariant valor = consulta.field(i);
            // A null value prints as nothing rather than as its conversion.
            const QString texto = valor.isNull() ? QString() : valor.toString();
            const QString linhaColuna = linhaDaColuna(consulta.fieldName(i));
            // A new line starts whenever a column's alias prefix differs from the previous
            // column's. For example, columns X1, X1_1 and X2 give "v1v2" and then "v3". The fields
            // of one line must be adjacent, which the ORDER BY R.ORDEM in camposLayout provides.
            if (i > 0 && linhaColuna != linhaAtual) {
                linhas << linha.trimmed();
                linha.clear();
            }
            linhaAtual = linhaColuna;
            linha += texto;
        }
        // Each row's last line is added here. With no items, the single NULL LINHA column gives
        // one empty line per row.
        linhas << linha.trimmed();
    }
    return linhas;
}

void imprimeEtiquetaColunas(zanto::db::Connection &connection, qint64 idLayout, const QString &sqlLayout,
                            const ValoresEtiqueta &valores, const QString &porta,
                            const ContextoEtiqueta &contexto)
{
    // The callback is checked before any query runs, so a missing callback fails before the port
    // opens rather than after printing.
    if (!contexto.registraUsoLayout)
        throw std::logic_error("the label context has no layout usage stamp");
    const QStringList linhas = montaLinhasColunas(connection, idLayout, sqlLayout, valores);
    EscritorLinhas escritor(porta, contexto.portas);
    escritor.abre();
    try {
        for (const QString &linha : linhas)
            escritor.escreveLinha(linha);
        escritor.fecha();
    } catch (...) {
        try {
            escritor.fecha();
        } catch (const std::exception &) {
            // The write's failure is the one to report.
        }
        // Recording before the rethrow keeps a failed print counted. If registraUsoLayout itself
        // throws here, its error replaces the write's.
        contexto.registraUsoLayout(connection, double(idLayout));
        throw;
    }
    contexto.registraUsoLayout(connection, double(idLayout));
}

} // namespace pcr1::labels
