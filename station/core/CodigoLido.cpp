/*
 * Reads what a scanned or keyed code means and the numbers inside it. interpreta matches the
 * trimmed code against key codes, then letter prefixes, and otherwise treats it as a plain ear tag
 * or badge. leNumero and escreveNumero read and write numbers in the default locale's format.
 * capturaTecla builds a keyboard reader's code in a caller-owned buffer across keystrokes.
 */
#include "station/core/CodigoLido.h"

#include "station/core/Records.h"

#include <QLocale>

#include <array>
#include <utility>

namespace pcr1::codigo
{

namespace
{

// Codes that are a key, in the order they are tried.
constexpr std::array<std::pair<const char *, qint32>, 11> CodigosDeTecla{{
    {"900000", Atalho::F12},
    {"F11", Atalho::F11},
    {"F1", Atalho::F1},
    {"F2", Atalho::F2},
    {"F3", Atalho::F3},
    {"F4", Atalho::F4},
    {"F5", Atalho::F5},
    {"F6", Atalho::F6},
    {"F7", Atalho::F7},
    {"F8", Atalho::F8},
    {"F9", Atalho::F9},
}};

Comando comando(Tipo tipo, qint32 atalho, const QString &resto)
{
    // The number is read from the remainder, untrimmed, so "S1" gives 1 and "S" gives none.
    return {tipo, atalho, resto, leNumero(resto)};
}

} // namespace

std::optional<double> leNumero(const QString &texto)
{
    QLocale local;
    // Group separators are rejected, so "1.000" in a locale whose group separator is "." does not
    // read as 1000.
    local.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double n = local.toDouble(texto.trimmed(), &ok);
    if (!ok)
        return std::nullopt;
    return n;
}

QString escreveNumero(double numero)
{
    QLocale local;
    local.setNumberOptions(QLocale::OmitGroupSeparator);
    // With 15 significant digits and no group separator, 3.0 is written as "3" and 1000 as "1000".
    return local.toString(numero, 'g', 15);
}

Comando interpreta(const QString &codigo)
{
    const QString c = codigo.trimmed();
    for (const auto &[texto, atalho] : CodigosDeTecla)
        if (c == QLatin1String(texto))
            return {Tipo::Atalho, atalho, QString(), std::nullopt};

    const QChar primeiro = c.isEmpty() ? QChar() : c.at(0);
    const QChar segundo = c.size() > 1 ? c.at(1) : QChar();
    // An "S" followed by "B" is not a sex command. Such a code falls through the rules below and
    // ends as Simples.
    if (primeiro == QLatin1Char('S') && segundo != QLatin1Char('B'))
        return comando(Tipo::Sexo, Atalho::F5, c.mid(1));
    if (primeiro == QLatin1Char('I'))
        return comando(Tipo::Idade, Atalho::F6, c.mid(1));
    if (primeiro == QLatin1Char('R'))
        return comando(Tipo::Raca, Atalho::F7, c.mid(1));
    if (primeiro == QLatin1Char('T'))
        return comando(Tipo::Tipificacao, Atalho::F1, c.mid(1));
    if (primeiro == QLatin1Char('Q'))
        return comando(Tipo::Qualidade, Atalho::F11, c.mid(1));
    if (primeiro == QLatin1Char('G'))
        return comando(Tipo::Genero, Atalho::F9, c.mid(1));
    // Only the motive after "DM" is trimmed. The other commands keep their remainder as scanned.
    if (c.startsWith(QLatin1String("DM")))
        return {Tipo::Desclassificacao, Atalho::F8, c.mid(2).trimmed(), std::nullopt};
    if (c.startsWith(QLatin1String("BC")))
        return {Tipo::BrincoPrefixo, Atalho::F2, c.mid(2), std::nullopt};
    // Anything else, including an empty code, is a plain code with no state.
    return {Tipo::Simples, 0, c, std::nullopt};
}

Tecla capturaTecla(QString &buffer, QChar key)
{
    const bool x = key == QLatin1Char('x') || key == QLatin1Char('X');
    // An "x" starts a new code unless the buffer already holds one. Inside a code an "x" is kept
    // as an ordinary character.
    if (x && !buffer.startsWith(QLatin1Char('X'), Qt::CaseInsensitive)) {
        buffer = key;
        return {true, std::nullopt};
    }
    // With no code under way, the key is neither captured nor dropped.
    if (buffer.isEmpty())
        return {};
    const bool fim = key == QLatin1Char('\r') || key.isNull();
    if (!fim) {
        // Past MaximoCodigoTeclado characters further keys are still dropped but no longer stored.
        if (buffer.size() < MaximoCodigoTeclado)
            buffer += key;
        return {true, std::nullopt};
    }
    // Example: the keys "x", "a", "1", Enter give "A1" and leave the buffer empty.
    const QString codigo = buffer.mid(1).toUpper();
    buffer.clear();
    return {true, codigo};
}

} // namespace pcr1::codigo
