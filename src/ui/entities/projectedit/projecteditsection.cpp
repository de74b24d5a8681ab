// A part of the project dialog's fields: the interface is all there is; this
// file gives the class its meta-object (its signal).

#include "projecteditsection.h"
