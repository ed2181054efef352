// The thread sanitizer sees only instrumented code: Debian's prebuilt cpp-httplib library locks in ways it
// cannot see, so what that library does between its own serving threads is left out. Our code around it is not.
extern "C" const char* __tsan_default_suppressions() {
  return "called_from_lib:libcpp-httplib.so\n"
         "race:libcpp-httplib.so\n";
}
