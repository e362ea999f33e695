#pragma once

#include <QDialog>

namespace pcr1
{

// Stands in for the station form until it exists: a window with the
// station's title, so the entry points and the host can be run end to end.
class StationPlaceholder : public QDialog
{
    Q_OBJECT
public:
    explicit StationPlaceholder(QWidget *parent);
};

} // namespace pcr1
