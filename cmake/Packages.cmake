# The packages found through pkg-config, each once for the whole tree
# (scripts/install-deps installs them).
#   SDL2     the window backend and the screenshots: SDL2 with its fonts and images
#   LIBICAL  iCalendar files, for the importers
#   GMIME    mail messages, for the importers
#   PUGIXML  SMS backups, for the importers
#   SODIUM   base64 of fixture files; the content keys of imported items
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET GLOBAL sdl2 SDL2_ttf SDL2_image)
pkg_check_modules(LIBICAL REQUIRED IMPORTED_TARGET GLOBAL libical)
pkg_check_modules(GMIME REQUIRED IMPORTED_TARGET GLOBAL gmime-3.0)
pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET GLOBAL pugixml)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET GLOBAL libsodium)
