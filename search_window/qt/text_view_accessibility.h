// What assistive technologies (screen readers, braille displays) see of a
// text box: an editable text whose value is the box's exact text, with its
// caret, its selection and its text by character, word and line; and the
// events that tell them of every change. Costs nothing while none runs.
#pragma once

#include <string>

#include "search_window/text/editable_text.h"

class TextView;

// Makes every TextView answer as an editable text; once per process.
void InstallTextViewAccessibility();

void AnnounceTextReset(TextView& box);
// `removed` is the text the edit took out.
void AnnounceEdit(TextView& box, const TextChange& change, const std::u16string& removed);
void AnnounceCaretAndSelection(TextView& box);
