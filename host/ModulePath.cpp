/*
 * Picks the module path from the program folder: the installed location if the library exists
 * there, else ../lib if it exists there, else the installed location again.
 */
#include "host/ModulePath.h"

#include <QDir>
#include <QFileInfo>

namespace zanto::host
{

namespace
{
const QString kLibraryName = QStringLiteral("libPontoControleRastreabilidade1.so");
}

QString defaultModulePath(const QString &programDir)
{
    const QDir dir(programDir);
    const QString installed =
        QDir::cleanPath(dir.filePath(QStringLiteral(PCR1_MODULE_DIR_FROM_BINDIR "/") + kLibraryName));
    if (QFileInfo::exists(installed))
        return installed;
    const QString buildTree = QDir::cleanPath(dir.filePath(QStringLiteral("../lib/") + kLibraryName));
    return QFileInfo::exists(buildTree) ? buildTree : installed;
}

} // namespace zanto::host
