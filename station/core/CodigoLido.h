#pragma once

#include <QChar>
#include <QString>

#include <optional>

// The codes the readers deliver: printed barcodes carry commands (keys,
// confirmation, attribute values, a disqualification motive, an ear tag
// with prefix) besides plain ear-tag and badge numbers.
namespace pcr1::codigo
{

enum class Tipo {
    Atalho,           // a key's state, run as the key ("900000", "F1".."F11")
    Sexo,             // "S" and 1 (male) or 2 (female)
    Idade,            // "I" and the age band's code
    Raca,             // "R" and the breed's code
    Tipificacao,      // "T" and the typification's key
    Qualidade,        // "Q" and the quality's key
    Genero,           // "G" and the gender's key
    Desclassificacao, // "DM" and a motive's code
    BrincoPrefixo,    // "BC" and an ear-tag number, taken as it is
    Simples,          // an ear tag or a badge, by the state
};

struct Comando {
    Tipo tipo = Tipo::Simples;
    qint32 atalho = 0; // the state the command goes to (none for Simples)
    QString resto;     // what follows the command's letters, or the code
    // The number after the letters, read in the module's format; none when
    // it does not convert.
    std::optional<double> numero;

    bool operator==(const Comando &) const = default;
};

// What a trimmed code means; the first rule that matches wins.
Comando interpreta(const QString &codigo);

// A number read from a code, as the module's own number format reads it
// (its decimal separator; no group separators); none when it does not
// convert.
std::optional<double> leNumero(const QString &texto);
// A number as the module writes it back into a field ("I03" gives "3").
QString escreveNumero(double numero);

// Keystrokes of a keyboard-type reader while no field has the focus: "X",
// the code, then Enter (which the base handling turns into the null
// character). The key is dropped when the buffer takes it; a finished
// code is returned upper-cased, without its "X".
// A code longer than this is no code; further keys are dropped unheard.
inline constexpr qsizetype MaximoCodigoTeclado = 1024;

struct Tecla {
    bool descarta = false;
    std::optional<QString> codigo;

    bool operator==(const Tecla &) const = default;
};
Tecla capturaTecla(QString &buffer, QChar key);

} // namespace pcr1::codigo
