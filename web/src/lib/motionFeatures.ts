// The animation and layout features of the shell's motion components, loaded after the first paint.
import { domMax } from "motion/react";

export default domMax;
