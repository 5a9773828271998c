// A stand-in for Qt Print Support that has its name (libQt6PrintSupport.so.6)
// and nothing else: none of Qt's functions, no symbol version. A program
// linked against the real library loads it without complaint when symbols
// are resolved only as they are first called.
extern "C" int tarvelStubPrintSupport();
extern "C" int tarvelStubPrintSupport()
{
    return 0;
}
