# Writes OUT, a header with the git revision of SOURCE_DIR ("" outside a checkout). Run at every
# build; the header is rewritten only when the revision changes, so nothing recompiles otherwise.
execute_process(
  COMMAND git -C "${SOURCE_DIR}" describe --always --dirty --abbrev=10
  OUTPUT_VARIABLE revision OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE failed ERROR_QUIET)
if(failed)
  set(revision "")
endif()
file(WRITE "${OUT}.new" "#pragma once\n#define CFG_BUILD_REVISION \"${revision}\"\n")
file(COPY_FILE "${OUT}.new" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.new")
