// The dartfall executable: parses the command line and runs the frame loop.
int main() { return 0; }
