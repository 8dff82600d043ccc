// Text inputs and multi-line inputs styled from the theme tokens, their labels, and a labelled field.
import { forwardRef, type InputHTMLAttributes, type ReactNode, type TextareaHTMLAttributes } from "react";
import { cn } from "@/lib/cn";

const BASE =
  "w-full rounded-lg border border-border-strong bg-surface-2 px-3 text-sm text-foreground placeholder:text-muted-2 " +
  "outline-none transition-[border-color,box-shadow] duration-150 focus:border-accent focus:ring-3 focus:ring-accent-soft " +
  "disabled:opacity-50";

export const Input = forwardRef<HTMLInputElement, InputHTMLAttributes<HTMLInputElement>>(function Input(
  { className, ...rest },
  ref,
) {
  return <input ref={ref} className={cn(BASE, "h-9", className)} {...rest} />;
});

export const Textarea = forwardRef<HTMLTextAreaElement, TextareaHTMLAttributes<HTMLTextAreaElement>>(
  function Textarea({ className, ...rest }, ref) {
    return (
      <textarea
        ref={ref}
        className={cn(BASE, "field-sizing-content min-h-20 resize-y py-2 leading-relaxed", className)}
        {...rest}
      />
    );
  },
);

export function Label({ htmlFor, children }: { htmlFor?: string; children: React.ReactNode }) {
  return (
    <label htmlFor={htmlFor} className="mb-1.5 block text-xs font-medium text-foreground-2">
      {children}
    </label>
  );
}

/** A form field: its label (with an optional action at the right, such as "Manage") above the control. */
export function LabelledField({ id, label, action, children }: { id: string; label: ReactNode; action?: ReactNode; children: ReactNode }) {
  return (
    <div>
      <div className="flex items-center justify-between">
        <Label htmlFor={id}>{label}</Label>
        {action}
      </div>
      {children}
    </div>
  );
}
