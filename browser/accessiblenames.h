// What a screen reader calls the program's controls. On Linux Qt reads an
// editable combo box by the text it holds and a tab bar by its current tab,
// whatever name the program gives them, and a label given a name stops telling
// its text: for these the interfaces here let the given name stand and keep the
// shown text readable. Toolbar separators are read as separators rather than as
// unnamed panels.
#pragma once

class QString;
class QToolBar;

namespace accessiblenames {

// Once per process, before a screen reader first reads a control: each control's
// interface is made at the first question and kept.
void install();

// A label's caption as the name of the field it stands for: no mnemonic marker,
// no closing colon.
QString fromCaption(const QString &caption);

// Names the button a toolbar shows, when it is too narrow, for the buttons that
// do not fit in it.
void nameOverflowButton(QToolBar *toolbar);

} // namespace accessiblenames
