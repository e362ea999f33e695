#pragma once

#include <QByteArray>
#include <QList>

namespace pcr1::preview
{

// One command of a label text as the printer reads it: the prefix ("^" or
// "~"), the command's code and everything up to the next prefix. Positions
// are byte offsets in the text, so a report can point at the command.
struct ZplCommand {
    char prefix = '^';
    QByteArray code; // "FO", "A0" (the font letter is part of ^A), "DG", ...
    QByteArray params;
    qsizetype offset = 0;
};

// Splits a label text into commands. Line ends are dropped, as the printer
// drops them; text before the first command is returned as a command with
// an empty code so that it can be reported. Never fails: a truncated
// command simply has a shorter code or no parameters.
QList<ZplCommand> splitZpl(const QByteArray &text);

// The parameters of a command split at commas ("50,,N" -> "50", "", "N").
QList<QByteArray> zplParams(const QByteArray &params);

} // namespace pcr1::preview
