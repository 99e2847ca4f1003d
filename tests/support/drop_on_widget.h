// Hands a widget a drop the way the window system's drag and drop does:
// the drag enters at the widget's centre, then the data is dropped there.
#pragma once

class QMimeData;
class QWidget;

void DropOnWidget(QWidget& target, const QMimeData& data);
