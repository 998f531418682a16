// Turns an open-dialog filter of description and pattern pairs, each followed
// by "|" ("Excel Files (*.xl*)|*.xl*|"), into Qt's name filters
// ("Excel Files (*.xl*)"). Several patterns of one pair are separated by ";".
#pragma once

#include <QString>
#include <QStringList>

namespace orvanel::qt {

QStringList toQtNameFilters(const QString& filter);

}  // namespace orvanel::qt
