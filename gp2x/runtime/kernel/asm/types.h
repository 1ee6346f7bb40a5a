/* The kernel's asm/types.h without its last part, which redefines the
   compiler's __INT32_TYPE__ and friends to glibc's choice (int32_t as int):
   newlib's <stdint.h> keeps the bare-metal compiler's (long), and would clash
   with it in any file that includes both. The kernel's own __u32 and __s32
   do not depend on either. */
#ifndef _ASM_TYPES_H
#define _ASM_TYPES_H

#include <asm-generic/int-ll64.h>

#endif
