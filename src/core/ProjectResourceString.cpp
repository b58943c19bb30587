#include "ProjectResourceString.h"

namespace ProjectResourceString {
TResString SValidateField{"SValidateField", "%s Cannot contain any of the \rfollowing characters: %s"};
TResString MSG_ERROR_INVOICENO{"MSG_ERROR_INVOICENO", "Number is too big!\rEnter smaller number."};
}
