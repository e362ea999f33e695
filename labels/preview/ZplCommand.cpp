#include "labels/preview/ZplCommand.h"

namespace pcr1::preview
{

namespace
{

bool isPrefix(char c)
{
    return c == '^' || c == '~';
}

// ^A is followed by the font's name (one character) before its parameters;
// every other command has a two-character code.
qsizetype codeLength(const QByteArray &text, qsizetype at)
{
    const qsizetype left = text.size() - at;
    if (left <= 0)
        return 0;
    const char first = text.at(at);
    if (first == 'A' || first == 'a') {
        if (left >= 2 && (text.at(at + 1) == '@'))
            return 2;
        return left >= 2 && !isPrefix(text.at(at + 1)) ? 2 : 1;
    }
    if (left >= 2 && !isPrefix(text.at(at + 1)))
        return 2;
    return 1;
}

} // namespace

QList<ZplCommand> splitZpl(const QByteArray &text)
{
    QList<ZplCommand> out;
    qsizetype i = 0;
    const qsizetype n = text.size();
    const auto appendParams = [&](ZplCommand &c, qsizetype from) {
        qsizetype end = from;
        while (end < n && !isPrefix(text.at(end)))
            ++end;
        c.params.reserve(end - from);
        for (qsizetype k = from; k < end; ++k) {
            const char ch = text.at(k);
            if (ch != '\r' && ch != '\n')
                c.params += ch;
        }
        return end;
    };
    while (i < n) {
        if (!isPrefix(text.at(i))) {
            ZplCommand stray;
            stray.prefix = 0;
            stray.offset = i;
            i = appendParams(stray, i);
            if (!stray.params.trimmed().isEmpty())
                out << stray;
            continue;
        }
        ZplCommand c;
        c.prefix = text.at(i);
        c.offset = i;
        const qsizetype len = codeLength(text, i + 1);
        c.code = text.mid(i + 1, len).toUpper();
        // The font name after ^A keeps its case: fonts are named by one
        // character, and only letters and digits name one.
        if (len == 2 && (c.code.at(0) == 'A'))
            c.code[1] = text.at(i + 2);
        i = appendParams(c, i + 1 + len);
        out << c;
    }
    return out;
}

QList<QByteArray> zplParams(const QByteArray &params)
{
    return params.split(',');
}

} // namespace pcr1::preview
