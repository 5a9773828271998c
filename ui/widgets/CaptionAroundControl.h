#pragma once

class QLabel;
class QRect;

namespace tarvel {

// A caption that a control lies over, right-aligned in its label: a text, a
// run of blanks that the control covers, and a text after it ("Taux n°1 :",
// blanks, "%"; "Résultat :", blanks, "Fr HT"). Its blanks were counted for
// the narrower bitmap fonts of their time, and in today's fonts the text
// before them runs under the control. Spaces the caption's characters a
// fraction of a pixel apart (the font's letter spacing; a word spacing would
// widen a run of blanks only once) just enough that the text before the run
// ends `gap` pixels left of the control, as far as the label's width lets the
// whole text show; the text after the run stays where it was, give or take
// that fraction for each of its characters. The caption's text itself is
// unchanged. `controlInCaption` is the control's rectangle in the label's
// coordinates.
void keepCaptionClearOf(QLabel &caption, const QRect &controlInCaption, int gap = 2);

} // namespace tarvel
