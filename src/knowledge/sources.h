// Which foods supply each vitamin: the lists the test recommends and the diet page highlights.
#pragma once

#include "knowledge/vitamins.h"

#include <QStringList>

// The food sources of a vitamin, in table order.
const QStringList& VitaminSources(VitaminId id);

// True when text is exactly one of the vitamin's sources.
bool IsSourceOf(const QString& text, VitaminId id);
