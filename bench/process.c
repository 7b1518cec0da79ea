/* The cost of a process alone: starts, does nothing and ends. Linked statically, as the
 * static release of sorvane is, it is the part of that release's wall time that no program
 * can save: creating the process, loading it and ending it.
 *
 *   sorvane_process_static */

int main(void) { return 0; }
