/*
 * Produces the SQL text for label layouts. Fixed statements read a layout's fields, the
 * workstation's printer resolution and a template layout. itemSelecao and consultaColunas write
 * the column-label statement from field data. Each value that enters that text is quoted as a
 * literal with doubled apostrophes, reduced to an integer, or, for a column name, placed between
 * double quotes.
 */
#include "labels/EtiquetaQueries.h"

#include "db/Valor.h"

#include <QStringList>

namespace pcr1::labels::EtiquetaQueries
{

namespace
{

QString literal(const QString &texto)
{
    QString dobrado = texto;
    // Doubling apostrophes keeps a text such as O'NEIL a single literal: 'O''NEIL'.
    dobrado.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + dobrado + QLatin1Char('\'');
}

// Width and line order come from number columns; only digits (or nothing)
// ever reach the statement's text.
QString numeroNoSql(const QVariant &valor)
{
    // A null width or order becomes an empty string, not 0.
    return valor.isNull() ? QString() : QString::number(Valor::inteiro(valor));
}

} // namespace

QString camposLayout()
{
    return QStringLiteral("SELECT R.ORDEM ORDEM_REGISTRO, L.TIPO, L.CONTEUDO, L.TAMANHO, L.FORMATO, L.NOME\n"
                          "  FROM ZANTO_VEN.LAYOUT_EXP_CAMPO L\n"
                          "  JOIN ZANTO_VEN.LAYOUT_EXP_REGISTRO R\n"
                          "    ON R.ID_LAYOUT_EXP_REGISTRO = L.ID_LAYOUT_EXP_REGISTRO\n"
                          " WHERE R.ID_LAYOUT_EXP = :ID_LAYOUT_EXP\n"
                          " ORDER BY R.ORDEM, L.ORDEM");
}

QString resolucaoImpressora()
{
    return QStringLiteral("SELECT RESOLUCAO_IMPRESSORA_ZEBRA\n"
                          "  FROM ZANTO_PCP.PARAMETRO_BALANCA\n"
                          " WHERE CODIGO_EMPRESA = ZANTO.PKG_ZANTO.Get_Empresa\n"
                          "   AND ESTACAO = :ESTACAO");
}

QString layoutModelo()
{
    return QStringLiteral("SELECT SQL, LAYOUT_ETIQUETA, LAYOUT_ETIQUETA_300dpi, LAYOUT_ETIQUETA_600dpi\n"
                          "  FROM ZANTO_VEN.LAYOUT_EXP\n"
                          " WHERE ID_LAYOUT_EXP = :ID_LAYOUT_EXP\n"
                          "   AND NOVO_LAYOUT = 1");
}

bool campoFixo(const CampoColuna &campo)
{
    // Only an exact "V" counts as fixed text. Any other TIPO, null included, is a data column.
    return Valor::texto(campo.tipo) == QLatin1String("V");
}

QString itemSelecao(const CampoColuna &campo, TipoColuna tipo)
{
    const QString largura = numeroNoSql(campo.tamanho);
    const QString alias = QStringLiteral(" AS X") + numeroNoSql(campo.ordemRegistro);
    const QString conteudo = Valor::texto(campo.conteudo);
    if (campoFixo(campo))
        return QStringLiteral("RPAD(%1, %2)").arg(literal(conteudo), largura) + alias;
    const QString coluna = QLatin1Char('"') + conteudo + QLatin1Char('"');
    const QString mascara = literal(Valor::texto(campo.formato));
    switch (tipo) {
    case TipoColuna::Numero:
        // Example: column PESO, mask '990D00', width 10 and order 2 give RPAD(TRIM(TO_CHAR("PESO",
        // '990D00', 'NLS_NUMERIC_CHARACTERS='',.''')), 10) AS X2. The NLS argument makes the
        // decimal separator a comma and the group separator a dot, whatever the session's
        // settings.
        return QStringLiteral("RPAD(TRIM(TO_CHAR(%1, %2, 'NLS_NUMERIC_CHARACTERS='',.''')), %3)")
                   .arg(coluna, mascara, largura) +
               alias;
    case TipoColuna::Data:
        return QStringLiteral("RPAD(TO_CHAR(%1 , %2), %3)").arg(coluna, mascara, largura) + alias;
    case TipoColuna::Texto:
        return QStringLiteral("RPAD(%1, %2)").arg(coluna, largura) + alias;
    case TipoColuna::Outro:
        break;
    }
    // Outro returns an empty item, which the caller drops.
    return {};
}

QString consultaColunas(const QStringList &itens, const QString &sqlLayout)
{
    if (itens.isEmpty())
        return QStringLiteral("SELECT NULL LINHA FROM (") + sqlLayout + QLatin1Char(')');
    return QStringLiteral("SELECT ") + itens.join(QStringLiteral(", ")) + QStringLiteral("   FROM (") +
           sqlLayout + QLatin1Char(')');
}

} // namespace pcr1::labels::EtiquetaQueries
