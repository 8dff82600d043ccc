// The pill that marks the site operator's public handle wherever a person is shown.
import { Sparkles } from "lucide-react";
import { Tooltip } from "@/components/ui/Tooltip";
import { isOperatorHandle } from "@/lib/team/profiles";

export const SITE_DEV_TOOLTIP = "Site Developer — verified operator of Vantoro";

/** Renders nothing unless the handle is the operator's. */
export function SiteDevBadge({ handle }: { handle: string | null | undefined }) {
  if (!isOperatorHandle(handle)) return null;
  return (
    <Tooltip content={SITE_DEV_TOOLTIP}>
      <span
        tabIndex={0}
        aria-label={`Site Dev: ${SITE_DEV_TOOLTIP}`}
        className="inline-flex h-4 shrink-0 items-center gap-1 rounded-full border border-site-dev-border bg-site-dev/10 px-1.5 text-2xs leading-none font-semibold tracking-wide text-site-dev uppercase outline-none focus-visible:ring-2 focus-visible:ring-accent"
      >
        <Sparkles className="size-2.5" strokeWidth={2} aria-hidden />
        Site Dev
      </span>
    </Tooltip>
  );
}
