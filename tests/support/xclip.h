// The clipboard as another X11 client sees it, through xclip: the tests'
// stand-in for an editor that copies and a program that pastes.
#pragma once

#include <QByteArray>

// Offers `text` as the clipboard's owner, from a separate process; true once
// xclip owns the selection (it goes to the background then).
bool OfferClipboardWithXclip(const QByteArray& text);

// The clipboard's text as UTF-8. The event loop runs meanwhile, so that this
// process answers when it is the owner.
QByteArray ReadClipboardWithXclip();
