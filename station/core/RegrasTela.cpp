/*
 * Decides, from the working record, the operation state and the parameters, whether the lot has
 * room and whether the animal may be confirmed. It also picks which shortcut panel to highlight,
 * which fields show an anomaly, and how keys map onto shortcut states. Every function reads only
 * its arguments and changes nothing. loteComVaga feeds both confirmation tests, and
 * teclaFinalDeCampo builds on atalhoDaTecla.
 */
#include "station/core/RegrasTela.h"

#include <Qt>

namespace pcr1::regras
{

bool loteComVaga(const TRegistroAbate &r)
{
    const QVariant &abatidos = r.quantidadeCbAbatidaLote;
    const QVariant &total = r.quantidadeCbLote;
    // Both counts must be present: 39 of 40 has room, 40 of 40 has none.
    return !abatidos.isNull() && !total.isNull() && Valor::numero(abatidos) < Valor::numero(total);
}

bool loteEncerrado(const TRegistroAbate &r)
{
    const QVariant &abatidos = r.quantidadeCbAbatidaLote;
    const QVariant &total = r.quantidadeCbLote;
    // This is not the negation of loteComVaga: with either count null, both return false.
    return !abatidos.isNull() && !total.isNull() && Valor::numero(abatidos) >= Valor::numero(total);
}

bool loteSemCabecas(const TOperacao &o, const TRegistroAbate &r)
{
    return o.selecionouLoteAbate && r.quantidadeCbLote.isNull();
}

bool confirmaHabilitado(const TOperacao &o, const TParametros &p, const TRegistroAbate &r)
{
    // The badge is required only when the badge point is 1 and the method is "C"; point 1 with any
    // other method confirms without a badge.
    const bool exigeCracha = Valor::igual(p.pontoLeituraCracha, 1) &&
                             Valor::igual(p.metodoIdentificaAnimalAbate, QStringLiteral("C"));
    return !o.erroLeituraRFID && o.selecionouLoteAbate && o.leuBrinco && loteComVaga(r) &&
           (!exigeCracha || o.leuCracha);
}

bool prontoParaConfirmar(const TOperacao &o, const TParametros &p, const TRegistroAbate &r,
                         qint32 ativaLeitor2)
{
    // Unlike confirmaHabilitado, this needs the badge whenever the badge point is 1, whatever the
    // method, and an RFID read error blocks only when ativaLeitor2 is 1.
    return o.selecionouLoteAbate && o.leuBrinco && loteComVaga(r) &&
           (!Valor::igual(p.pontoLeituraCracha, 1) || o.leuCracha) &&
           (ativaLeitor2 != 1 || !o.erroLeituraRFID);
}

std::optional<qint32> atalhoDestacado(qint32 atalho, bool confirmaHabilitado)
{
    // Inicio and ProximoAnimal highlight their panels F3 and F2. F8 is not listed, so it falls to
    // the default.
    switch (atalho) {
    case Atalho::Inicio:
    case Atalho::F3:
        return Atalho::F3;
    case Atalho::ProximoAnimal:
    case Atalho::F2:
        return Atalho::F2;
    case Atalho::F1:
    case Atalho::F4:
    case Atalho::F5:
    case Atalho::F6:
    case Atalho::F7:
    case Atalho::F9:
    case Atalho::F10:
    case Atalho::F11:
    case Atalho::F12:
        return atalho;
    default:
        // Enter, the manual disqualification and anything else: the confirm
        // panel while the animal may be confirmed.
        if (confirmaHabilitado)
            return Atalho::F12;
        return std::nullopt;
    }
}

CamposAnomalia camposComAnomalia(const TAnomalia &a)
{
    // The sex field also shows the reception-sex anomaly, and the age field the chronology one.
    // The disqualification field follows the line flag alone.
    return {.brinco = a.DIA.conta(),
            .sexo = a.sexo.conta() || a.sexoRecebimento.conta(),
            .idade = a.idade.conta() || a.cronologia.conta(),
            .raca = a.raca.conta(),
            .desclassificacao = a.desclassificadoCanaleta};
}

std::optional<qint32> atalhoDaTecla(int key)
{
    // Qt's F1 to F12 keys are consecutive, so the offset maps them onto 112 to 123: F5 gives 112 +
    // 4 = 116.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return Atalho::F1 + (key - Qt::Key_F1);
    return std::nullopt;
}

std::optional<qint32> teclaFinalDeCampo(int key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return Atalho::Enter;
    return atalhoDaTecla(key);
}

bool campoFicaComTecla(qint32 atalhoDoCampo, qint32 tecla)
{
    // Only the ear-tag (F2) and badge (F4) fields keep the focus, on Enter or on their own key.
    if (atalhoDoCampo != Atalho::F2 && atalhoDoCampo != Atalho::F4)
        return false;
    return tecla == Atalho::Enter || tecla == atalhoDoCampo;
}

bool verificaEntradaManual(qint32 atalhoDoCampo, const TOperacao &o)
{
    return (atalhoDoCampo == Atalho::F2 && !o.leuBrinco) || (atalhoDoCampo == Atalho::F4 && !o.leuCracha);
}

} // namespace pcr1::regras
