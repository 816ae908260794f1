# Warnings. Every target of ours is built with -Wall -Wextra; with GAME_WARNINGS_AS_ERRORS (the
# preset CI builds, asan) a warning fails the build. Only our own sources are compiled here:
# third-party headers come in through imported targets as system headers, so their warnings
# never reach us.
option(GAME_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)
add_compile_options(-Wall -Wextra)
if(GAME_WARNINGS_AS_ERRORS)
  add_compile_options(-Werror)
endif()
