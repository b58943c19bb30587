#include "core/CommonText.h"

namespace CommonText {
constinit TResString MSG_DELETECONFIRM{"MSG_DELETECONFIRM", "Do you wish to delete %s ?"};
constinit TResString STR_ON{"STR_ON", "on"};
constinit TResString MSG_NOTAVALIDVALUE{"MSG_NOTAVALIDVALUE", "%s is not a valid value!"};
constinit TResString STR_TEMPLATE{"STR_TEMPLATE", "Template"};
constinit TResString MSG_OPENDATABASEFIRST{"MSG_OPENDATABASEFIRST", "Open database first!."};
// Bound under its key by the message component's table of the modules' texts.
constinit TResString CURR_DELETE_ASK{"SETUP_CURR_DELETE_ASK", "Do you wish to delete %s ?"};
// Bound under their keys by the text-constant catalogue.
constinit TResString STR_NOT_A_COMPANY{"STR_NOT_A_COMPANY", "'%s' is not a KESTROVA company database, or it is too damaged to be opened.\rOpen another file, or repair this one first (File > Repair)."};
constinit TResString STR_FILE_CUT_SHORT{"STR_FILE_CUT_SHORT", "'%s' is incomplete: the file ends inside one of its pages (it was cut short while it was copied or written).\rOpen the company from a backup."};

// The message tables translate these texts.
const TResStringGroup CommonTexts{&MSG_DELETECONFIRM, &STR_ON, &MSG_NOTAVALIDVALUE, &STR_TEMPLATE, &MSG_OPENDATABASEFIRST};
} // namespace CommonText
