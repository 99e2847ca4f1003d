// How far the reading of a bank file has come, drawn over the bank box
// while its text is not in yet.
#pragma once

#include <QPalette>
#include <QRect>

class QPainter;

// A percentage in a framed plate in the middle of `area`.
void PaintReadProgress(QPainter& painter, const QRect& area, int percent, const QPalette& palette);
