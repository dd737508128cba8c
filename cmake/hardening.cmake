# The Linux programs are built as Debian builds its packages (dpkg-buildflags):
# checked string and memory calls, a stack protector, and relocations made
# read-only before the program runs, so an overflow has less to work with.
# Not with the sanitizers, which check the same calls their own way.
if(QUORVEL_SANITIZE OR QUORVEL_FUZZ)
  return()
endif()
# Fortified calls need the optimiser; a Debug build without it would only
# get the compiler's warning.
add_compile_options($<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE> $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>
                    -fstack-protector-strong -fstack-clash-protection)
add_link_options(-Wl,-z,relro,-z,now)
