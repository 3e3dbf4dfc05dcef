# The installed libraries that the project calls; apt-packages.txt names their packages.

find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(CLI11 REQUIRED)
find_package(PkgConfig REQUIRED)

pkg_check_modules(Curl REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(HttpLib REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(JsonCpp REQUIRED IMPORTED_TARGET jsoncpp)
pkg_check_modules(Pango REQUIRED IMPORTED_TARGET pangocairo)
pkg_check_modules(Sdl REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_mixer)
pkg_check_modules(TinyXml REQUIRED IMPORTED_TARGET tinyxml2)
# The Java layer is built with the JDK whose javac is found, and the virtual machine is that JDK's.
find_package(Java 17 REQUIRED COMPONENTS Development)
get_filename_component(JAVA_HOME "${Java_JAVAC_EXECUTABLE}" REALPATH)
get_filename_component(JAVA_HOME "${JAVA_HOME}" DIRECTORY)
get_filename_component(JAVA_HOME "${JAVA_HOME}" DIRECTORY)
find_package(JNI REQUIRED COMPONENTS JVM)
