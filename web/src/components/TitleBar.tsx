// The window's own title bar: drag region, product mark, and minimise / maximise-restore / close.
import { Copy, Minus, Square, X } from "lucide-react";
import { useEffect, useState, type MouseEvent } from "react";
import { desktop } from "@/lib/desktop";
import { cn } from "@/lib/cn";
import { PRODUCT_INITIAL, PRODUCT_NAME } from "@/lib/nav";

const ignore = () => {};

export function TitleBar() {
  const [maximized, setMaximized] = useState(false);

  useEffect(() => {
    let alive = true;
    const read = () =>
      desktop.isMaximized().then((m) => {
        if (alive) setMaximized(Boolean(m));
      }, ignore);
    read();
    const unlisten = desktop.onResized(() => read());
    return () => {
      alive = false;
      unlisten();
    };
  }, []);

  const onDragMouseDown = (e: MouseEvent) => {
    if (e.button !== 0) return;
    // Buttons keep their clicks; only the bare bar moves the window.
    if ((e.target as HTMLElement).closest("button")) return;
    if (e.detail === 2) {
      desktop.toggleMaximize().catch(ignore);
      return;
    }
    desktop.startDragging().catch(ignore);
  };

  return (
    <div
      data-testid="titlebar"
      onMouseDown={onDragMouseDown}
      className="relative layer-titlebar flex h-8 shrink-0 items-center bg-background select-none after:absolute after:inset-x-0 after:bottom-0 after:h-px after:bg-hairline"
    >
      <div className="flex min-w-0 flex-1 items-center gap-2 pl-3">
        <span className="grid size-4 place-items-center rounded-sm bg-accent text-3xs leading-none font-bold text-accent-text">
          {PRODUCT_INITIAL}
        </span>
        <span className="text-2xs font-medium tracking-wide text-muted">{PRODUCT_NAME}</span>
      </div>
      {/* Above the hairline, so the buttons fill the full bar height. */}
      <div className="relative layer-raised flex h-full" onMouseDown={(e) => e.stopPropagation()}>
        <WindowButton label="Minimize" onClick={() => desktop.minimize().catch(ignore)}>
          <Minus className="size-3.5" strokeWidth={1.75} />
        </WindowButton>
        <WindowButton
          label={maximized ? "Restore" : "Maximize"}
          onClick={() => (maximized ? desktop.unmaximize() : desktop.maximize()).catch(ignore)}
        >
          {maximized ? (
            <Copy className="size-3 -scale-x-100" strokeWidth={1.75} />
          ) : (
            <Square className="size-3" strokeWidth={1.75} />
          )}
        </WindowButton>
        <WindowButton label="Close" danger onClick={() => desktop.close().catch(ignore)}>
          <X className="size-4" strokeWidth={1.75} />
        </WindowButton>
      </div>
    </div>
  );
}

function WindowButton({
  label,
  danger,
  onClick,
  children,
}: {
  label: string;
  danger?: boolean;
  onClick: () => void;
  children: React.ReactNode;
}) {
  return (
    <button
      type="button"
      aria-label={label}
      title={label}
      tabIndex={-1}
      onClick={onClick}
      className={cn(
        "grid h-full w-11 place-items-center text-muted transition-colors duration-100",
        danger ? "hover:bg-danger hover:text-danger-text" : "hover:bg-surface-3 hover:text-foreground",
      )}
    >
      {children}
    </button>
  );
}
