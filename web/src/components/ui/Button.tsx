// The button of every page, in its variants and sizes.
import { forwardRef, type ButtonHTMLAttributes } from "react";
import { cn } from "@/lib/cn";

export type ButtonVariant = "default" | "accent" | "secondary" | "ghost" | "outline" | "danger" | "link";
export type ButtonSize = "default" | "sm" | "lg" | "icon";

const VARIANTS: Record<ButtonVariant, string> = {
  default: "bg-foreground text-background hover:opacity-90",
  accent: "bg-accent text-accent-text hover:bg-accent-strong shadow-highlight",
  secondary: "bg-surface-2 text-foreground hover:bg-surface-3 border border-border",
  ghost: "text-foreground-2 hover:bg-surface-2 hover:text-foreground",
  outline: "border border-border-strong text-foreground hover:bg-surface-2",
  danger: "bg-danger text-danger-text hover:opacity-90",
  link: "text-accent underline-offset-4 hover:underline px-0 h-auto",
};

const SIZES: Record<ButtonSize, string> = {
  default: "h-9 px-3.5 text-sm gap-2 rounded-lg",
  sm: "h-7 px-2.5 text-xs gap-1.5 rounded-md",
  lg: "h-11 px-5 text-sm gap-2 rounded-xl",
  icon: "h-8 w-8 rounded-lg",
};

export interface ButtonProps extends ButtonHTMLAttributes<HTMLButtonElement> {
  variant?: ButtonVariant;
  size?: ButtonSize;
}

export function buttonClass(variant: ButtonVariant = "default", size: ButtonSize = "default", extra?: string) {
  return cn(
    "inline-flex shrink-0 items-center justify-center font-medium whitespace-nowrap select-none",
    "transition-[background-color,color,opacity,box-shadow] duration-150 outline-none",
    "focus-visible:ring-2 focus-visible:ring-accent focus-visible:ring-offset-2 focus-visible:ring-offset-background",
    "disabled:pointer-events-none disabled:opacity-45 [&_svg]:size-4 [&_svg]:shrink-0",
    SIZES[size],
    VARIANTS[variant],
    variant === "link" && "h-auto px-0",
    extra,
  );
}

export const Button = forwardRef<HTMLButtonElement, ButtonProps>(function Button(
  { variant = "default", size = "default", className, type = "button", ...rest },
  ref,
) {
  return <button ref={ref} type={type} className={buttonClass(variant, size, className)} {...rest} />;
});
