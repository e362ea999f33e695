#pragma once

#include <QString>

#include <memory>
#include <optional>

class QInputDialog;
class QWidget;

namespace pcr1
{

// A one-line question to the operator. Cancel gives the default back, as
// the operator then left the answer as it was offered.
class InputBox
{
public:
    static QString pergunta(QWidget *parent, const QString &titulo, const QString &prompt,
                            const QString &padrao = {});
    // The box pergunta() shows, wide enough for its title.
    static std::unique_ptr<QInputDialog> cria(QWidget *parent, const QString &titulo, const QString &prompt,
                                              const QString &padrao = {});

    // Test hook: the next box is not shown and gives this answer.
    static void setNextAnswer(const QString &answer);
    static bool hasNextAnswer();
    // Title and prompt of the last box answered by the hook.
    static QString lastTitle();
    static QString lastPrompt();
};

} // namespace pcr1
