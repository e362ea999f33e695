#pragma once

#include "forms/C_Global_Form7.h"

class QAction;
class QMenu;
class QToolButton;

namespace pcr1
{

// The base of the module's single-screen work forms: the general base with an
// exit button on the tool bar and a pop-up menu whose "&Sair" (Ctrl+F4) clicks
// that button, so that a descendant's own exit handling runs for both.
class TCF_Single_Form7 : public TCF_Global_Form7
{
    Q_OBJECT

public:
    explicit TCF_Single_Form7(QWidget *parent = nullptr);

protected:
    // B_Sair's click handler: closes the form, which ends a modal run.
    // Descendants override it to add their own exit handling.
    virtual void B_SairClick();
    // Clicks B_Sair, so whatever is bound to it runs.
    virtual void Sair1Click();

    QToolButton *B_Sair;
    QMenu *Main_PopupMenu;
    QAction *Localizar;
    QAction *LimparFiltro;
    QAction *N2;
    QAction *Sair1;

private:
    void FormCreate();
};

} // namespace pcr1
