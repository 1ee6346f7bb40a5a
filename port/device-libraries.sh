# Sourced by build-port.sh and port-test.sh: the libraries a handheld brings
# itself, its C library and SDL2, which the port leaves out of vorteel/libs.
device_libraries='^(libc\.so\.6|libm\.so\.6|libdl\.so\.2|libpthread\.so\.0|librt\.so\.1|ld-linux[-a-z0-9]*\.so\.[0-9]+|libSDL2-2\.0\.so\.0)$'
