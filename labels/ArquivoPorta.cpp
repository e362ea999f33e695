/*
 * Reads and writes the workstation's port file, a single "[PORTA] <name>" line in the current
 * folder. Reading strips the fixed prefix, and writing replaces any existing file with that one
 * line.
 */
#include "labels/ArquivoPorta.h"

#include "labels/ErroEtiqueta.h"

#include <QDir>
#include <QFile>

namespace pcr1::labels
{

namespace
{

// Length of the prefix, e.g. "[PORTA] COM1" becomes " COM1" after it and "COM1" once trimmed.
constexpr qsizetype kPrefixo = 7; // "[PORTA]"

} // namespace

QString caminhoArquivoPorta()
{
    return QDir::current().filePath(QStringLiteral("PORT.INI"));
}

std::optional<QString> lePortaArquivo(const QString &caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.exists())
        return std::nullopt;
    if (!arquivo.open(QIODevice::ReadOnly | QIODevice::Text))
        throw ErroEntradaSaida(arquivo.errorString());
    // Only the first line is read; Text mode turns a CRLF ending into '\n', which is then removed.
    const QString linha = QString::fromUtf8(arquivo.readLine()).remove(QLatin1Char('\n'));
    return linha.mid(kPrefixo).trimmed();
}

void gravaPortaArquivo(const QString &nome, const QString &caminho)
{
    // An existing file that cannot be removed stops the write before anything is opened.
    if (QFile::exists(caminho) && !QFile::remove(caminho))
        throw ErroEntradaSaida(QStringLiteral("O arquivo %1 não pode ser substituído.").arg(caminho));
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly))
        throw ErroEntradaSaida(arquivo.errorString());
    const QByteArray linha = (QStringLiteral("[PORTA] ") + nome).toUtf8();
    // A short write or a failed flush is raised, so a partly written port name is never reported
    // as saved.
    if (arquivo.write(linha) != linha.size() || !arquivo.flush())
        throw ErroEntradaSaida(arquivo.errorString());
}

} // namespace pcr1::labels
