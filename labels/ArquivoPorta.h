#pragma once

#include <QString>

#include <optional>

namespace pcr1::labels
{

// The workstation's port file: where printer graphics go. One line,
// "[PORTA] " and the port name, without a line end, in the program's
// current folder. Not the readers' file of the same name, which lives in
// the temporary folder.
QString caminhoArquivoPorta();

// The port name of the file: its first line from the eighth character on,
// trimmed (a shorter line gives an empty name). Nothing when there is no
// file; ErroEntradaSaida when it cannot be read.
std::optional<QString> lePortaArquivo(const QString &caminho = caminhoArquivoPorta());

// Replaces the file with one naming the port; ErroEntradaSaida on failure.
void gravaPortaArquivo(const QString &nome, const QString &caminho = caminhoArquivoPorta());

} // namespace pcr1::labels
