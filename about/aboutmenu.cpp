// Help > About: one About window, brought to the front when already open.
#include "browser/frmbrowser.h"

#include "about/frmabout.h"
#include "app/program.h"

void frmBrowser::mnuaboutturnbuckle_Click()
{
    frmAbout &about = m_program.aboutWindow();
    about.show();
    about.raise();
    about.activateWindow();
}
