// The icon of an event kind, by its icon key.
import {
  Bell,
  BookOpen,
  Briefcase,
  Calendar,
  Clock,
  Coffee,
  Dumbbell,
  GraduationCap,
  Heart,
  Moon,
  Phone,
  Plane,
  ShoppingCart,
  Utensils,
  type LucideIcon,
} from "lucide-react";
import type { IconKey } from "./kinds";

const ICONS: Record<IconKey, LucideIcon> = {
  calendar: Calendar,
  clock: Clock,
  bell: Bell,
  moon: Moon,
  dumbbell: Dumbbell,
  coffee: Coffee,
  utensils: Utensils,
  book: BookOpen,
  briefcase: Briefcase,
  phone: Phone,
  heart: Heart,
  plane: Plane,
  grad: GraduationCap,
  cart: ShoppingCart,
};

export function KindIcon({ iconKey, className }: { iconKey: IconKey; className?: string }) {
  const Icon = ICONS[iconKey] ?? Calendar;
  return <Icon className={className} aria-hidden />;
}
