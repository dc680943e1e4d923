/* The rendering library's service exports: legacy drawings and cases in, SVG (or JSON) text out.
 *
 * Texts handed back in *result are the caller's: UTF-16, null-terminated, with their length in
 * bytes (without the terminator) as a 32-bit unsigned value in the four bytes before the first
 * character; free them with plotvaneFreeString and nothing else. *result is written only when a
 * text was made; callers set it to NULL first. Texts passed in are null-terminated UTF-16.
 * convertSingleDiagramUtf8 hands its text back as UTF-8 in the same layout (the length counts
 * bytes); free it with plotvaneFreeUtf8String.
 * Every call runs on the caller's thread and keeps nothing between calls. */
#ifndef PLOTVANE_PLOTVANE_H
#define PLOTVANE_PLOTVANE_H

#include <stddef.h>
#include <stdint.h>
#ifndef __cplusplus
#include <uchar.h>
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Result of the service exports. */
typedef int32_t RIRA_SERVICE_ERROR_CODE;
#define RIRA_SERVICE_OK 0          /* *result holds the SVG or JSON text, possibly empty */
#define RIRA_SERVICE_FAILED 1      /* *result holds a message, is empty, or was not written */
#define RIRA_SERVICE_INPUT_ERROR 2 /* the diagram data cannot be read; *result holds why */

/* One drawing archived by the main program, in memory the caller owns and frees. */
typedef struct PlotvaneBlock {
  const void* data;
  size_t size;
} PlotvaneBlock;

/* Checks that pictures can be encoded and decoded; *result receives the message ("" on 0). */
RIRA_SERVICE_ERROR_CODE initializePlotvane(char16_t** result);
/* The counterpart of initializePlotvane; the picture kit keeps nothing that must be released. */
void finalizePlotvane(void);
/* A legacy compound file as base64 text, bare or as a "data:...;base64," URI. */
RIRA_SERVICE_ERROR_CODE convertLegacyDiagram(const char16_t* data, char16_t** result);
/* One drawing archived in memory; isTemplate non-zero adds template metadata. */
RIRA_SERVICE_ERROR_CODE convertSingleDiagram(const PlotvaneBlock* handle, char16_t** result,
                                             int32_t isTemplate);
/* convertSingleDiagram with the text (SVG or message) as UTF-8. */
RIRA_SERVICE_ERROR_CODE convertSingleDiagramUtf8(const PlotvaneBlock* handle, char** result,
                                                 int32_t isTemplate);
/* The chosen drawing of a legacy file, as a template. */
RIRA_SERVICE_ERROR_CODE convertLegacyDiagramToTemplate(const char16_t* path, char16_t** result);
/* The chosen drawing of a legacy file. */
RIRA_SERVICE_ERROR_CODE loadDiagramFromFile(const char16_t* path, char16_t** result);
/* The JSON description of a legacy case, by path or as base64 text. */
RIRA_SERVICE_ERROR_CODE loadDravelinFromFile(const char16_t* path, char16_t** result);
RIRA_SERVICE_ERROR_CODE loadDravelinFromString(const char16_t* data, char16_t** result);
/* Frees a text the library handed back; NULL does nothing. */
void plotvaneFreeString(char16_t* text);
/* Frees a UTF-8 text the library handed back; NULL does nothing. */
void plotvaneFreeUtf8String(char* text);

#ifdef __cplusplus
}
#endif

#endif
