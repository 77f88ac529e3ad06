/* A small C library on the kit, for the kit's own tests: a host loads it,
 * calls it, re-enters it and unloads it as hosts do with the real libraries.
 * Statuses: 0 completed, 0x8000FFFF not completed. */
#ifndef CLIB_SAMPLE_H
#define CLIB_SAMPLE_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* *result := "eco:" + text, valid until this thread's next clib_sample_echo. */
uint32_t clib_sample_echo(const char* text, const char** result);

/* Raises inside the call: 0 a standard exception, 1 out of memory, 2 a value
 * that is no exception class; anything else completes. */
uint32_t clib_sample_fail(int32_t how);

/* Calls inside(context) from inside a running call. */
uint32_t clib_sample_reenter(void (*inside)(void* context), void* context);

/* 1 when the library's load hook ran. */
int32_t clib_sample_loaded(void);

/* hook() is called by the library's unload hook. */
void clib_sample_on_unload(void (*hook)(void));

#ifdef __cplusplus
}
#endif

#endif
