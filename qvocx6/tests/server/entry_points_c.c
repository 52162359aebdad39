// SPDX-License-Identifier: LGPL-3.0-or-later
/* The entry points header is usable from C: this program compiles as C11 against it,
   links the shared library and calls two entry points. */
#include "qvocx6/server/entry_points.h"

#include <stdio.h>

int main(void) {
  void* object = 0;
  /* A missing class id is refused; no object is alive, so the library may unload. */
  const QvStatus missing = DllGetClassObject(0, 0, &object);
  const QvStatus unload = DllCanUnloadNow();
  if (missing >= 0 || object != 0 || unload != 0) {
    printf("unexpected: DllGetClassObject %d, DllCanUnloadNow %d\n", (int)missing, (int)unload);
    return 1;
  }
  return 0;
}
