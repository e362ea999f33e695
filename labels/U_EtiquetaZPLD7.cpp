/*
 * Turns a template layout into printer texts and prints them. leLayoutModelo reads the
 * workstation's resolution and the layout row, then picks the template column for that resolution.
 * montaTextosModelo runs the layout's SQL with parameters looked up by name in a
 * TParametrosEtiquetaList, and fills one copy of the template per result row. ImprimeEtiqueta
 * sends each copy to the port and records the layout's use. listaParametros builds that list from
 * the caller's values.
 */
#include "labels/U_EtiquetaZPLD7.h"

#include "db/Valor.h"
#include "labels/EnvioImpressora.h"
#include "labels/ErroEtiqueta.h"
#include "labels/EtiquetaQueries.h"
#include "labels/ParametrosSql.h"

#include <QLocale>

#include <stdexcept>

namespace pcr1::labels
{

using zanto::db::Statement;

namespace
{

QString textoId(qint64 idLayout)
{
    return QString::number(idLayout);
}

// Never returns. The message names the empty column by its dpi text, for example "300 dpi".
[[noreturn]] void campoVazio(const char *resolucao, qint64 idLayout)
{
    throw ErroEtiqueta(
        QStringLiteral("O campo Código ZPL %1 do Layout Etiqueta (%2) está vazio. Por favor verifique.")
            .arg(QLatin1String(resolucao), textoId(idLayout)));
}

// "1" when the workstation has no row. A row that leaves the resolution
// empty counts as none: a label must not vanish because a column is unset.
QString resolucao(zanto::db::Connection &connection, const QString &estacao)
{
    Statement q(connection, EtiquetaQueries::resolucaoImpressora());
    q.bindText(QStringLiteral("ESTACAO"), estacao);
    q.open();
    // Example: a stored " 2 " gives "2", while no row or a blank value gives "1", the 203 dpi
    // column.
    const QString valor = q.eof() ? QString() : Valor::texto(q.field(0)).trimmed();
    return valor.isEmpty() ? QStringLiteral("1") : valor;
}

} // namespace

int TParametrosEtiquetaList::Add(std::unique_ptr<TParametrosEtiqueta> item)
{
    if (!item)
        throw std::invalid_argument("a label parameter list holds no empty items");
    m_itens.push_back(std::move(item));
    // The new item's index is the size less one, so the first Add returns 0 and the third returns
    // 2.
    return int(m_itens.size()) - 1;
}

int TParametrosEtiquetaList::Add(TParametrosEtiqueta item)
{
    return Add(std::make_unique<TParametrosEtiqueta>(std::move(item)));
}

TParametrosEtiqueta *TParametrosEtiquetaList::Get(int index) const
{
    if (index < 0 || index >= Count())
        throw std::out_of_range("label parameter index out of range");
    return m_itens[size_t(index)].get();
}

TParametrosEtiqueta *TParametrosEtiquetaList::GetParam(const QString &nome) const
{
    const QLocale locale;
    // Both sides are upper-cased with the default locale's rules, so "cracha" finds an item named
    // "CRACHA". The scan is linear and the first match wins.
    const QString procurado = locale.toUpper(nome);
    for (const auto &item : m_itens) {
        if (locale.toUpper(item->nome) == procurado)
            return item.get();
    }
    return nullptr;
}

LayoutModelo leLayoutModelo(zanto::db::Connection &connection, qint64 idLayout, const QString &estacao)
{
    // The resolution is read before the layout row, so a failing resolution query raises before
    // the layout is looked up.
    const QString res = resolucao(connection, estacao);
    Statement q(connection, EtiquetaQueries::layoutModelo());
    q.bindFloat(QStringLiteral("ID_LAYOUT_EXP"), double(idLayout));
    q.open();
    if (q.eof())
        throw ErroEtiqueta(QStringLiteral("Layout Etiqueta (%1) não localizado. Por favor verifique.")
                               .arg(textoId(idLayout)));
    LayoutModelo layout{idLayout, Valor::texto(q.field(QStringLiteral("SQL"))), {}};
    if (layout.sql.trimmed().isEmpty())
        throw ErroEtiqueta(
            QStringLiteral("O campo Comando SQL do Layout Etiqueta (%1) está vazio. Por favor verifique.")
                .arg(textoId(idLayout)));
    struct Coluna {
        const char *resolucao;
        const char *coluna;
        const char *dpi;
    };
    static const Coluna colunas[] = {{"1", "LAYOUT_ETIQUETA", "203 dpi"},
                                     {"2", "LAYOUT_ETIQUETA_300DPI", "300 dpi"},
                                     {"3", "LAYOUT_ETIQUETA_600DPI", "600 dpi"}};
    // Only the matching resolution's column is read and checked. A resolution other than "1", "2"
    // or "3" matches none and leaves modelo empty without an error. Example: "2" reads
    // LAYOUT_ETIQUETA_300DPI, and a blank value there raises with "300 dpi".
    for (const Coluna &c : colunas) {
        if (res != QLatin1String(c.resolucao))
            continue;
        layout.modelo = Valor::texto(q.field(QLatin1String(c.coluna)));
        if (layout.modelo.trimmed().isEmpty())
            campoVazio(c.dpi, idLayout);
    }
    return layout;
}

QStringList montaTextosModelo(zanto::db::Connection &connection, const LayoutModelo &layout,
                              const TParametrosEtiquetaList &parametros, const ContextoEtiqueta &contexto)
{
    // Checked before any database work, since the UNICODE markers need the decoder on every row.
    if (!contexto.decodificaHex)
        throw std::logic_error("the label context has no hex text decoder");
    Statement dados(connection, layout.sql);
    // Every parameter the stored SQL names must be in the list. A list built by listaParametros
    // from the same SQL text has an item for each name, possibly with the Null type.
    for (const QString &nome : parametrosSql(layout.sql)) {
        const TParametrosEtiqueta *p = parametros.GetParam(nome);
        if (!p)
            throw ErroEtiqueta(
                QStringLiteral("Parâmetro (%1) informado no SQL do Layout de Etiqueta (%2) não "
                               "previsto na Rotina de Impressão")
                    .arg(nome, textoId(layout.id)));
        dados.bind(nome, p->tipoDados, p->valor);
    }
    QStringList textos;
    for (dados.open(); !dados.eof(); dados.next()) {
        QString texto = layout.modelo;
        for (int i = 0; i < dados.fieldCount(); ++i) {
            const QString nome = dados.fieldName(i);
            // Example: a column CRACHA with value 123 turns each <<CRACHA>> into 123. <<UNICODE
            // CRACHA>> instead gets the decoder's output for the value's Latin-1 bytes. The
            // presence check matches case exactly, but the replacement ignores case.
            const QString simples = QStringLiteral("<<") + nome + QStringLiteral(">>");
            if (texto.contains(simples))
                texto.replace(simples, Valor::texto(dados.field(i)), Qt::CaseInsensitive);
            const QString unicode = QStringLiteral("<<UNICODE ") + nome + QStringLiteral(">>");
            if (texto.contains(unicode))
                texto.replace(unicode, contexto.decodificaHex(Valor::texto(dados.field(i)).toLatin1()),
                              Qt::CaseInsensitive);
        }
        textos << texto;
    }
    return textos;
}

QStringList TParametrosEtiquetaList::MontaEtiquetas(zanto::db::Connection &connection, qint64 idLayout,
                                                    const ContextoEtiqueta &contexto) const
{
    // Reads and checks the layout, then builds its texts. Nothing is sent and no use is recorded.
    return montaTextosModelo(connection, leLayoutModelo(connection, idLayout, contexto.estacao), *this,
                             contexto);
}

void TParametrosEtiquetaList::ImprimeEtiqueta(zanto::db::Connection &connection, const QString &porta,
                                              qint64 idLayout, const ContextoEtiqueta &contexto) const
{
    // The stamp is checked first, so no label goes out when its use could not be recorded.
    if (!contexto.registraUsoLayout)
        throw std::logic_error("the label context has no layout usage stamp");
    // Read outside the try, so a missing or invalid layout raises without recording any use.
    const LayoutModelo layout = leLayoutModelo(connection, idLayout, contexto.estacao);
    try {
        for (const QString &texto : montaTextosModelo(connection, layout, *this, contexto))
            enviaTextoImpressora(texto, porta, contexto.portas);
    } catch (...) {
        // A failure while building or sending still records the use, then the exception propagates
        // unchanged.
        contexto.registraUsoLayout(connection, double(idLayout));
        throw;
    }
    contexto.registraUsoLayout(connection, double(idLayout));
}

TParametrosEtiquetaList listaParametros(const QString &sqlLayout, const ValoresEtiqueta &valores)
{
    TParametrosEtiquetaList lista;
    // Items follow the order parametrosSql gives. A name valorParametro does not know gets a null
    // value with the Null type.
    for (const QString &nome : parametrosSql(sqlLayout)) {
        const ValorParametro p = valorParametro(valores, nome);
        lista.Add(TParametrosEtiqueta{nome, p.valor, p.tipo});
    }
    return lista;
}

void imprimeEtiquetaModelo(zanto::db::Connection &connection, const QString &sqlLayout,
                           const ValoresEtiqueta &valores, const QString &porta, qint64 idLayout,
                           const ContextoEtiqueta &contexto)
{
    // The list is a temporary that lives only for this one print.
    listaParametros(sqlLayout, valores).ImprimeEtiqueta(connection, porta, idLayout, contexto);
}

} // namespace pcr1::labels
