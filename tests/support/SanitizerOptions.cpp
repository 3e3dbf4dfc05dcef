// Sanitizer settings that travel with the programs, so that they behave the same however they are started.

// The Java virtual machine handles its own segmentation faults.
extern "C" const char* __asan_default_options()
{
    return "handle_segv=0:allow_user_segv_handler=1:detect_stack_use_after_return=0";
}

extern "C" const char* __ubsan_default_options()
{
    return "print_stacktrace=1";
}

extern "C" const char* __lsan_default_options()
{
    return "print_suppressions=0";
}

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libjvm.so\n"
           // The JDK's font code keeps its glyphs until the virtual machine ends, which it never does in a test.
           "leak:libfontmanager.so\n"
           "leak:libfreetype.so\n"
           "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n";
}
