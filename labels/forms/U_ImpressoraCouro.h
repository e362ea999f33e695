#pragma once

#include "labels/forms/U_Impressora.h"

namespace pcr1::labels
{

// Chooses the identification and the leather label's printer ports, for a
// plant that prints leather labels at this point.
class TF_ImpressoraCouro : public TF_Impressora
{
    Q_OBJECT

public:
    explicit TF_ImpressoraCouro(const MapaPortas &configuradas = {}, QWidget *parent = nullptr);

    QLabel *lblPortaCouro;
    QComboBox *cbPortaImpressaoEtqCouro;
};

} // namespace pcr1::labels
