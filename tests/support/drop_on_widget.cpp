/*
 * Sends a widget a drag-enter event and then a drop event at its centre, both carrying the same
 * data as a copy.
 */
#include "tests/support/drop_on_widget.h"

#include <QApplication>
#include <QDropEvent>
#include <QWidget>

void DropOnWidget(QWidget& target, const QMimeData& data)
{
    const QPoint point = target.rect().center();
    QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // The enter goes first, as in a real drag, so the widget has seen the drag before the drop.
    QApplication::sendEvent(&target, &enter);
    QDropEvent drop(QPointF(point), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &drop);
}
