// The bare marketing screen (placeholder until the screen itself is built); shown without the shell.
import { Link } from "react-router-dom";
import { buttonClass } from "@/components/ui/Button";

export default function Page() {
  return (
    <div className="grid h-full place-items-center px-8">
      <div className="text-center">
        <h1 className="text-3xl font-semibold tracking-[-0.02em]">Vantoro</h1>
        <p className="mt-2 text-muted">The founder workspace. Fully local. Keyboard-first.</p>
        <p className="mt-6 text-[13px] text-muted-2">This screen is not built yet.</p>
        <Link to="/" className={buttonClass("secondary", "default", "mt-4")}>
          Back to Today
        </Link>
      </div>
    </div>
  );
}
