// Entry point: a small first script. It asks the host for the stored density while the
// application's code is still loading, so the first frame of the shell already has it.
import { syncDensityFromHost } from "./lib/density";
import "./index.css";

void syncDensityFromHost();
void import("./mount");
