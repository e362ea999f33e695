#pragma once

#include "station/core/Records.h"

#include <QVariant>

#include <array>
#include <optional>

// The screen's decisions: when the animal may be confirmed, which shortcut
// panel is highlighted, which fields show an anomaly, what the keys mean.
namespace pcr1::regras
{

// Both counts known and the lot's slaughtered heads below its heads; an
// unknown count never passes (no lot: null = null would close it).
bool loteComVaga(const TRegistroAbate &r);
// Both counts known and the lot's slaughtered heads reached its heads.
bool loteEncerrado(const TRegistroAbate &r);

// A lot is selected whose head count is unknown (no pens): Confirm can
// never be enabled for it, and the operator is told so.
bool loteSemCabecas(const TOperacao &o, const TRegistroAbate &r);
inline const QString MensagemLoteSemCabecas =
    QStringLiteral("Lote sem cabeças nos currais! Não é possível confirmar.");

// Whether Confirm is enabled.
bool confirmaHabilitado(const TOperacao &o, const TParametros &p, const TRegistroAbate &r);

// Whether the animal is ready as the highlighter judges it; ativaLeitor2
// is the workstation's RFID reader switch.
bool prontoParaConfirmar(const TOperacao &o, const TParametros &p, const TRegistroAbate &r,
                         qint32 ativaLeitor2);

// The state whose shortcut panel the highlighter marks for the current
// state; none when nothing is marked.
std::optional<qint32> atalhoDestacado(qint32 atalho, bool confirmaHabilitado);

// The panels marked together once the animal is ready.
inline constexpr std::array<qint32, 7> AtalhosProntos{Atalho::F12, Atalho::F5, Atalho::F6, Atalho::F7,
                                                      Atalho::F9,  Atalho::F1, Atalho::F11};

// The fields that show a counting anomaly.
struct CamposAnomalia {
    bool brinco = false;
    bool sexo = false;
    bool idade = false;
    bool raca = false;
    bool desclassificacao = false;

    bool operator==(const CamposAnomalia &) const = default;
};
CamposAnomalia camposComAnomalia(const TAnomalia &a);

// F1 to F12 (a Qt key code) as their shortcut states.
std::optional<qint32> atalhoDaTecla(int key);
// The keys that end an entry in a field: Enter (-1) and F1 to F12.
std::optional<qint32> teclaFinalDeCampo(int key);
// Enter and the field's own key leave the ear tag and the badge where they
// are; any other final key moves on to its state.
bool campoFicaComTecla(qint32 atalhoDoCampo, qint32 tecla);
// An ear tag or badge typed by hand and not yet accepted is checked when
// its field is left.
bool verificaEntradaManual(qint32 atalhoDoCampo, const TOperacao &o);

} // namespace pcr1::regras
